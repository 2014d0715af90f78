#pragma once

#include "core/base/string.h"

namespace tavrel {

// What is printed on the board beside the connector that a drive is plugged into.
std::optional<AsciiView> GetSataPortName(Handle drive);

}  // namespace tavrel
