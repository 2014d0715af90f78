// In the working cache, BootOrder and DriverOrder show a disabled position as a number that no option uses. The boot
// code, which knows the options, defines these conversions.
#pragma once

#include "base/list.h"

namespace tavrel {

inline uint16_t gUnusedBootNumber = 0xFFFF;
inline uint16_t gUnusedDriverNumber = 0xFFFF;

// Whether the option is loaded, and neither active nor hidden.
bool IsBootOptionDisabled(uint16_t number);
bool IsDriverOptionDisabled(uint16_t number);

// The whole cached list, with an option number (or the unused number) chosen for one position.
Result<Buffer> SetBootOrderPosition(ByteSpan cachedOrder, size_t position, uint16_t number);
Result<Buffer> SetDriverOrderPosition(ByteSpan cachedOrder, size_t position, uint16_t number);
// Likewise for a BBS index. The offset is counted from the start of the whole order, and so says which group is meant.
Result<Buffer> SetLegacyDeviceOrder(ByteSpan cachedOrder, size_t offset, uint16_t device);

// Stores a cached list: the options in it become active, and the others fill its disabled positions.
[[nodiscard]] Status SaveBootOrder(ByteSpan cachedOrder);
[[nodiscard]] Status SaveDriverOrder(ByteSpan cachedOrder);
// Lays the groups out along the stored BootOrder, which is therefore saved first.
[[nodiscard]] Status SaveLegacyDevOrder(ByteSpan cachedOrder);

// What the working cache holds after the defaults were loaded. A group without a fitting default is as it was stored.
Result<Buffer> SortLegacyDevOrderByBootOrder(ByteSpan defaultOrder);

}  // namespace tavrel
