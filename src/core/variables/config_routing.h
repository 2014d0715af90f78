// Variables that live with their drivers, reached through HII configuration strings.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// "GUID=...&NAME=...&PATH=..."
Result<String> GetConfigHeader(const VariableRecord& variable);

// The header, and the part of a buffer store that is asked for.
Result<String> BuildBlockRequest(const VariableRecord& variable, size_t offset, size_t width);

// The `width` bytes that a driver's answer holds for the variable.
Result<Buffer> ParseConfigAnswer(StringView answer, const VariableRecord& variable, size_t width);

Result<Buffer> ReadVariableViaHii(VariableRecord variable, size_t offset, size_t width);
[[nodiscard]] Status WriteVariableViaHii(const VariableRecord& variable, ByteSpan value);

// Sends a whole configuration string to the drivers that it names.
[[nodiscard]] Status RouteConfig(const String& configuration);

}  // namespace tavrel
