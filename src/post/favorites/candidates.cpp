#include "post/favorites/candidates.h"

#include "post/boot/boot_list.h"
#include "post/boot/load_image.h"

namespace tavrel {
namespace {

bool NamesFileOnPartition(DevicePathView path) {
  return IsShortFormPartitionPath(path) &&
         DevicePathView::From(++path.begin()).FirstNode().Is(uefi::DevicePathType::Media, uefi::MediaNode::FilePath);
}

}  // namespace

bool BootCandidate::IsMeantBy(const BootFavoriteSlotRecord& record) const {
  // All legacy devices without a serial number look alike.
  if (IsLegacy && Kind == BootDeviceKind::Unknown) return false;
  const auto stored = Slice(record.Device, 0, Device.size());
  if (!stored || !SameBytes(*stored, Device)) return false;
  // A slot stored with the path alone stands for the first option with that path.
  return IsLegacy || !record.HasArguments || SameBytes(ByteSpan{record.Device}.subspan(Device.size()), Arguments);
}

Result<List<BootCandidate>> ListBootCandidates() {
  List<BootCandidate> candidates;
  for (const BootOptionRecord& option : gBootOptions) {
    const auto add = [&](BootDeviceKind kind, StringView description, ByteSpan device, ByteSpan arguments) {
      return candidates.Append(
          {candidates.size(), kind, option.IsHidden(), option.IsLegacy(), description, device, arguments});
    };
    for (const LegacyDeviceEntry& device : option.LegacyDevices) {
      TRY(add(device.Identity.Kind, device.Name, BytesOf(device.Identity.SerialNumber), {}));
    }
    if (option.IsLegacy()) continue;
    const auto kind = NamesFileOnPartition(option.Path) ? BootDeviceKind::UefiFile : BootDeviceKind::Unknown;
    TRY(add(kind, GetBootOptionDisplayName(option), option.Path.Bytes(), option.OptionalData));
  }
  return candidates;
}

}  // namespace tavrel
