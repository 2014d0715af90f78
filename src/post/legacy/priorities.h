// A legacy BIOS is not told which device to boot. It tries them all, by the priorities in its BBS table.
#pragma once

#include "post/boot/boot_options.h"

namespace tavrel {

// Ranks the enabled devices of these options, in this order, and leaves all others without a priority.
Status PrepareBbsPriorities(std::span<const uint16_t> options);

// Puts one device of the option first or, without one, its devices as they are in the working cache. The enabled
// devices of all options follow. Status::Unsupported when that puts nothing first.
Status SetLegacyBootPriorities(const BootOptionRecord& option, std::optional<size_t> onlyDevice);

}  // namespace tavrel
