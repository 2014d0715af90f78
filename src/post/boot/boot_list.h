// The boot options as menus and pages list them.
#pragma once

#include "post/boot/boot_options.h"

namespace tavrel {

// Whether a legacy option is one entry, or one for each of its devices.
enum class LegacyGroups : bool { Whole, Expanded };

// ByBootOrder is the order in the working cache, with the disabled options in its unused positions.
enum class ListOrder : bool { ByRecord, ByBootOrder };

struct BootListPosition {
  const BootOptionRecord* Option;
  // Among the option's legacy devices.
  size_t Device;
};

// Status::NotFound beyond the end of the list.
Result<BootListPosition> FindBootListEntry(size_t index, LegacyGroups groups, ListOrder order);

// With the legacy groups expanded.
size_t GetBootListSize();

// The text stays the record's. A hidden option has no name in a list.
StringView GetBootOptionDisplayName(const BootOptionRecord& option);
std::optional<StringView> GetBootListEntryName(size_t index, LegacyGroups groups, ListOrder order);

// These go by the working cache, and so by what the user has chosen and perhaps not saved yet.
bool IsBootListEntryDisabled(size_t index, ListOrder order);
bool IsLegacyBootEntryDisabled(const BootOptionRecord& option, size_t device);

}  // namespace tavrel
