// The order of the legacy devices on its way from the working cache to storage, and from the defaults to the cache.
#include "base/protocol.h"
#include "core/setup_run.h"
#include "core/variables/cache.h"
#include "core/variables/legacy_order.h"
#include "core/variables/order_lists.h"
#include "post/legacy/bbs_table.h"
#include "post/legacy/groups.h"
#include "protocols/post_signals.h"

namespace tavrel {
namespace {

bool HasDevices(const BootOptionRecord& option) { return !option.LegacyDevices.empty(); }

uint32_t DeviceTypeOf(const BootOptionRecord& option) {
  return ReadPadded<uefi::BbsPathNode>(option.Path.Bytes()).DeviceType;
}

// The devices that the user has taken out of the group go into its disabled positions.
Status FillDisabledPositions(OptionOrder& entries, const BootOptionRecord& option, Buffer& disabledPaths) {
  const BbsTable table = TRY(GetBbsTable());
  for (const LegacyDeviceEntry& device : option.LegacyDevices) {
    uint16_t* gap = std::ranges::find(entries, gUnusedBootNumber);
    if (gap == entries.end() || std::ranges::count(entries, device.BbsIndex) != 0) continue;
    *gap = LegacyDeviceDisabled | device.BbsIndex;
    if (const auto path = table.PathOf(device.BbsIndex)) TRY(disabledPaths.AppendAll(path->Bytes()));
  }
  return Status::Success;
}

void AnnounceIfChanged(ByteSpan order) {
  const auto stored = GetVariableAlloc(LegacyDevOrderVariable);
  if (stored && !SameBytes(*stored, order)) SignalProtocolEvent(BootOrderChangedEventGuid);
}

// Defaults that were made for other devices are of no use.
Result<OptionOrder> FindDefaultEntries(ByteSpan defaultOrder, const BootOptionRecord& option) {
  for (ByteReader in{defaultOrder};;) {
    const LegacyGroup group = TRY(ReadLegacyGroup(in));
    auto entries = TRY(group.Entries());
    if (group.DeviceType == DeviceTypeOf(option) &&
        std::ranges::is_permutation(entries, option.LegacyDevices, {}, BbsIndexOf, &LegacyDeviceEntry::BbsIndex)) {
      return entries;
    }
  }
}

}  // namespace

Status SaveLegacyDevOrder(ByteSpan cachedOrder) {
  if (std::ranges::none_of(gBootOptions, HasDevices)) return Status::Success;
  const OptionOrder bootOrder = TRY(ReadOptionOrder(BootOrderVariable));
  if (bootOrder.empty()) return Status::Success;

  LegacyOrderWriter writer;
  Buffer disabledPaths;
  for (const uint16_t number : bootOrder) {
    const BootOptionRecord* option = FindBootOption(number);
    if (option == nullptr) return Status::NotFound;
    if (!HasDevices(*option)) continue;
    auto entries = TRY(ReadLegacyGroupEntries(cachedOrder, *option));
    TRY(FillDisabledPositions(entries, *option, disabledPaths));
    TRY(writer.AddGroup(number, DeviceTypeOf(*option), entries));
  }

  AnnounceIfChanged(writer.Bytes());
  constexpr uint32_t FirmwareOnly = uefi::VariableAttribute::NonVolatile | uefi::VariableAttribute::BootService;
  TRY(SetVariable(DisabledDevsVariable, FirmwareOnly, disabledPaths));
  TRY(writer.Store());
  // The groups may have moved, and a page's questions have their offsets built in.
  RefreshCacheEntry(FixedVariable::LegacyDevOrder);
  RequestPageRedraw();
  return Status::Success;
}

Result<Buffer> SortLegacyDevOrderByBootOrder(ByteSpan defaultOrder) {
  // The stored groups are in that order already. Each keeps its place, so that a discard finds them there.
  Buffer order = TRY(GetVariableAlloc(LegacyDevOrderVariable));
  for (const BootOptionRecord& option : gBootOptions) {
    const auto entries = FindDefaultEntries(defaultOrder, option);
    if (entries.Error() == Status::OutOfResources) return Status::OutOfResources;
    if (entries) TRY(WriteLegacyGroupEntries(order, option.LegacyGroupOffset, *entries));
  }
  AnnounceIfChanged(order);
  ConvertToCachedForm(FixedVariable::LegacyDevOrder, order);
  return order;
}

}  // namespace tavrel
