#include "base/volumes.h"

#include "base/device_names.h"
#include "base/file.h"
#include "base/protocol.h"
#include "uefi/block_io.h"

namespace tavrel {
namespace {

bool IsPartition(Handle device) {
  const auto* blocks = HandleProtocol<uefi::BlockIo>(device);
  return blocks != nullptr && blocks->Media->LogicalPartition;
}

// Each step leads to a shorter path, so this ends.
Result<Handle> FindDiskAbove(Handle device) {
  while (IsPartition(device)) {
    const auto parent = TRY(TrimLastDevicePathNode(TRY(DevicePathView::OfHandle(device))));
    device = TRY(LocateDevicePath(uefi::BlockIo::Id, parent)).Device;
  }
  return device;
}

}  // namespace

Result<List<Handle>> ListVolumes() {
  auto volumes = LocateHandles(uefi::SimpleFileSystem::Id);
  if (volumes.Error() == Status::NotFound) return List<Handle>{};
  return volumes;
}

bool IsVolumeReadOnly(Handle volume) {
  const auto root = File::OpenVolume(volume);
  const auto info = root ? root->VolumeInfo() : root.Error();
  return !info || info->ReadOnly;
}

bool IsUsbVolume(Handle volume) {
  return std::ranges::any_of(DevicePathView::OfHandle(volume).ValueOr({}), [](PathNode node) {
    return node.Is(uefi::DevicePathType::Messaging, uefi::MessagingNode::Usb);
  });
}

std::optional<Handle> FindUsbVolume() {
  const auto volumes = ListVolumes().ValueOr({});
  const Handle* found = FindIf(volumes, IsUsbVolume);
  return found != nullptr ? std::optional{*found} : std::nullopt;
}

Handle GetWholeDiskHandle(Handle device) { return FindDiskAbove(device).ValueOr(device); }

StringView GetDiskModel(Handle disk) {
  const StringView name = GetDeviceDisplayName(disk).value_or(u"");
  return name.substr(0, name.find_last_not_of(u' ') + 1);
}

Status ProbeMedium(Handle device) {
  auto* disk = TRY(RequireProtocol<uefi::BlockIo>(device));
  auto block = TRY(Buffer::Uninitialized(disk->Media->BlockSize));
  return disk->ReadBlocks(disk, disk->Media->MediaId, 0, block.size(), block.data());
}

}  // namespace tavrel
