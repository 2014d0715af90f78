// The boot manager of the firmware under the reference board has begun before the board starts. It registers its own
// menu as a boot option at each start, with the lowest number that BootOrder does not name, over whatever option has
// that number, so the board puts back what it took.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// It resets these at each start, the first to a language that it knows and the second to 0, so the board keeps them
// under a vendor GUID of its own (refboard/variable_overlay.h), as tools/vm/variables.py knows. The overlay keeps there
// a copy of each Boot#### too.
inline constexpr StringView StockResets[] = {u"PlatformLang", u"Timeout"};
inline constexpr Guid Shelter = "C41B7F58-62AE-4D93-B0E5-19F3A87D2C64"_guid;

// Takes the menu out of BootOrder with its hot keys, and puts back the copy of the option that had its number, or
// deletes it when there was none.
Status RemoveStockMenu();

// Brings the copies in line with the options, for those written while the overlay was not there to see it.
Status RefreshBootOptionCopies();

}  // namespace tavrel::refboard
