// BootOrder and DriverOrder. Their form in the working cache is described in core/variables/order_lists.h.
#pragma once

#include "post/boot/boot_options.h"

namespace tavrel {

// How many options there are, for the forms to go by. Each is 16 bits.
inline constexpr VariableName BootManagerVariable{u"BootManager", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid};
inline constexpr VariableName DriverManagerVariable{u"DriverManager", "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid};
inline constexpr VariableName BootNowCountVariable{u"BootNowCount", "052E6EB0-F240-42C5-8309-45874545C6B4"_guid};

// Every option exactly once: the active ones as they were ordered, other active ones, inactive ones, and hidden ones
// last of all. Normalising it again changes nothing.
Result<OptionOrder> NormalizeOrder(std::span<const uint16_t> order, OptionRecords options);

// Does so to the variable, and publishes the number of options.
Status NormalizeBootOrder();
Status NormalizeDriverOrder();

// For the rest of this boot, BootManager holds this in place of the number of options.
inline constexpr uint16_t BootManagerRequest = 0xFFFF;
void RequestBootManager();

}  // namespace tavrel
