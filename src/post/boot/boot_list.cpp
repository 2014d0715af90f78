#include "post/boot/boot_list.h"

#include "core/variables/cache.h"
#include "core/variables/order_lists.h"
#include "post/legacy/groups.h"

namespace tavrel {
namespace {

Result<OptionOrder> CachedBootOrder() { return ParseOptionOrder(TRY(GetSetupVariable(FixedVariable::BootOrder))); }

void FillUnusedPositions(OptionOrder& order) {
  uint16_t* next = std::ranges::find(order, gUnusedBootNumber);
  for (const BootOptionRecord& option : gBootOptions) {
    if (next != order.end() && std::ranges::count(order, option.Number) == 0) *next++ = option.Number;
  }
}

Result<OptionOrder> ListedNumbers(ListOrder order) {
  OptionOrder numbers;
  if (order == ListOrder::ByBootOrder) {
    numbers = TRY(CachedBootOrder());
    FillUnusedPositions(numbers);
  } else {
    for (const BootOptionRecord& option : gBootOptions) TRY(numbers.Append(option.Number));
  }
  return numbers;
}

bool IsExpanded(const BootOptionRecord& option, LegacyGroups groups) {
  return groups == LegacyGroups::Expanded && option.IsLegacy();
}

size_t EntryCount(const BootOptionRecord& option, LegacyGroups groups) {
  return IsExpanded(option, groups) ? option.LegacyDevices.size() : 1;
}

bool IsInCachedOrder(const BootOptionRecord& option) {
  auto order = CachedBootOrder().ValueOr({});
  order.Truncate(gBootOptions.size());
  return std::ranges::count(order, option.Number) != 0;
}

// None when the whole option is disabled.
OptionOrder CachedLegacyEntries(const BootOptionRecord& option) {
  if (!IsInCachedOrder(option)) return {};
  return ReadLegacyGroupEntries(GetSetupVariable(FixedVariable::LegacyDevOrder).ValueOr({}), option).ValueOr({});
}

}  // namespace

Result<BootListPosition> FindBootListEntry(size_t index, LegacyGroups groups, ListOrder order) {
  const OptionOrder numbers = TRY(ListedNumbers(order));
  for (const uint16_t number : numbers) {
    const BootOptionRecord* option = FindBootOption(number);
    if (option == nullptr) break;
    const size_t entries = EntryCount(*option, groups);
    if (index < entries) return BootListPosition{option, index};
    index -= entries;
  }
  return Status::NotFound;
}

size_t GetBootListSize() {
  size_t size = 0;
  for (const BootOptionRecord& option : gBootOptions) size += EntryCount(option, LegacyGroups::Expanded);
  return size;
}

StringView GetBootOptionDisplayName(const BootOptionRecord& option) {
  if (option.IsLegacy()) return GetLegacyGroupFirstName(option);
  return option.DisplayName.empty() ? option.Description.View() : option.DisplayName.View();
}

std::optional<StringView> GetBootListEntryName(size_t index, LegacyGroups groups, ListOrder order) {
  const auto entry = FindBootListEntry(index, groups, order);
  if (!entry || entry->Option->IsHidden()) return std::nullopt;
  const BootOptionRecord& option = *entry->Option;
  return IsExpanded(option, groups) ? option.LegacyDevices[entry->Device].Name : GetBootOptionDisplayName(option);
}

bool IsBootListEntryDisabled(size_t index, ListOrder order) {
  const auto entry = FindBootListEntry(index, LegacyGroups::Whole, order);
  if (!entry) return false;
  if (!entry->Option->IsLegacy()) return !IsInCachedOrder(*entry->Option);
  const OptionOrder devices = CachedLegacyEntries(*entry->Option);
  return devices.empty() || devices[0] == gUnusedBootNumber;
}

bool IsLegacyBootEntryDisabled(const BootOptionRecord& option, size_t device) {
  return device >= option.LegacyDevices.size() ||
         std::ranges::count(CachedLegacyEntries(option), option.LegacyDevices[device].BbsIndex) == 0;
}

}  // namespace tavrel
