// Variables that live with their drivers, reached through HII configuration strings.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// "GUID=...&NAME=...&PATH=..."
Result<String> GetConfigHeader(const VariableRecord& variable);

// The `width` bytes that a driver's answer holds for the variable.
Result<Buffer> ParseConfigAnswer(StringView answer, const VariableRecord& variable, size_t width);

Result<Buffer> ReadVariableViaHii(const VariableRecord& variable, size_t offset, size_t width);
[[nodiscard]] Status WriteVariableViaHii(const VariableRecord& variable, ByteSpan value);

}  // namespace tavrel
