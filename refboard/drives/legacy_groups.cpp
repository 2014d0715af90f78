#include "base/legacy_groups.h"

#include "refboard/boot/boot.h"
#include "refboard/drives/drives.h"

namespace tavrel::refboard {
namespace {

using Table = std::span<const uefi::BbsEntry>;

struct GroupKind {
  uefi::BbsDeviceType Type;
  StringView Name;

  uint16_t Code() const { return std::to_underlying(Type); }
};

constexpr GroupKind GroupKinds[] = {
    {uefi::BbsDeviceType::HardDisk, u"Hard Drive"},
    {uefi::BbsDeviceType::CdRom, u"CD/DVD Drive"},
    {uefi::BbsDeviceType::Usb, u"USB Drive"},
};

Result<OptionOrder> DevicesOf(const GroupKind& kind, Table table) {
  OptionOrder devices;
  for (size_t index = 0; index < table.size(); ++index) {
    if (table[index].DeviceType == kind.Type) TRY(devices.Append(static_cast<uint16_t>(index)));
  }
  return devices;
}

// The entries of those devices that are still there, and then the new ones.
Result<OptionOrder> Updated(OptionOrder entries, const OptionOrder& devices) {
  entries.RemoveIf([&](uint16_t entry) { return std::ranges::count(devices, BbsIndexOf(entry)) == 0; });
  for (const uint16_t device : devices) {
    if (std::ranges::count(entries, device, BbsIndexOf) == 0) TRY(entries.Append(device));
  }
  return entries;
}

// The groups keep their sequence too, so that nothing is written when nothing has changed.
Result<Buffer> UpdatedOrder(ByteSpan stored, Table table) {
  auto missing = TRY(List<GroupKind>::CopyOf(GroupKinds));
  Buffer order;
  const auto append = [&](const GroupKind& kind, OptionOrder known) -> Status {
    const OptionOrder entries = TRY(Updated(std::move(known), TRY(DevicesOf(kind, table))));
    return entries.empty() ? Status::Success : AppendLegacyGroup(order, kind.Code(), entries);
  };
  for (ByteReader in{stored}; const auto group = ReadLegacyGroup(in);) {
    const GroupKind* kind = std::ranges::find(missing, group->DeviceType, &GroupKind::Code);
    if (kind == missing.end()) continue;
    TRY(append(*kind, TRY(group->Entries())));
    missing.RemoveAt(kind - missing.begin());
  }
  for (const GroupKind& kind : missing) TRY(append(kind, {}));
  return order;
}

Status UpdateOption(const GroupKind& kind, Table table) {
  auto path = TRY(DevicePath::FromNodes(BytesOf(uefi::BbsPathNode{.DeviceType = kind.Code()})));
  if (TRY(DevicesOf(kind, table)).empty()) return RemoveOptionsFor(path);
  return AddUnlessKnown({uefi::LoadOptionAttribute::Active, TRY(String::From(kind.Name)), std::move(path)});
}

}  // namespace

Status PublishLegacyGroups(Table table) {
  const Buffer stored = GetVariableAlloc(LegacyDevOrderVariable).ValueOr({});
  TRY(SetVariable(LegacyDevOrderVariable, uefi::VariableAttribute::Persistent, TRY(UpdatedOrder(stored, table))));
  TRY(SetVariable(DefaultLegacyDevOrderVariable, uefi::VariableAttribute::BootService, TRY(UpdatedOrder({}, table))));
  for (const GroupKind& kind : GroupKinds) TRY(UpdateOption(kind, table));
  return Status::Success;
}

}  // namespace tavrel::refboard
