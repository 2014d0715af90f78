// The ways to say what to boot. Each returns only when nothing was started, or what was started has ended.
#pragma once

#include "post/boot/boot_list.h"
#include "ui/post_calls.h"

namespace tavrel {

// Status::NotFound when there is no such option.
Status BootOptionByNumber(uint16_t number);
// The same for the first of these. A legacy BIOS does not come back for the next, so it is told of the others too.
Status BootFirstOption(std::span<const uint16_t> order);

// The index counts in record order.
Status BootListEntry(size_t index, LegacyGroups groups);

// Notes that the boot menu was used, and boots what was chosen there unless setup has been asked for.
Status SetBbsPopupCalled();

}  // namespace tavrel
