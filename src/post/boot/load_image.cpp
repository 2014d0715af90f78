#include "post/boot/load_image.h"

#include "base/debug.h"
#include "base/image_machine.h"
#include "base/protocol.h"
#include "base/volumes.h"
#include "core/image_handle.h"
#include "post/boot/health_repair.h"
#include "post/boot/usb_short_form.h"
#include "uefi/block_io.h"
#include "uefi/boot_manager.h"
#include "uefi/loaded_image.h"
#include "uefi/simple_file_system.h"

namespace tavrel {
namespace {

// The platform may load a program built for another processor, and refuse only to start it. That is its file's fault,
// as when the platform refuses it at once, and the screen is not handed to a program that will never run. A header
// that cannot be read is left for the platform to judge.
bool IsForAnotherMachine(Handle image) {
  const auto* loaded = HandleProtocol<uefi::LoadedImage>(image);
  if (loaded == nullptr || loaded->ImageBase == nullptr) return false;
  const auto machine = ReadImageMachine({static_cast<const uint8_t*>(loaded->ImageBase), loaded->ImageSize});
  if (!machine || CanRunOnThisMachine(*machine)) return false;
  DebugPrint(DebugLevel::Info, "boot: the program is built for machine %x, not this one\n",
             std::to_underlying(*machine));
  return true;
}

Result<Handle> LoadImage(DevicePathView path) {
  Handle image = nullptr;
  const Status status = gBS->LoadImage(/*bootPolicy=*/true, gImageHandle, path.Raw(), nullptr, 0, &image);
  if (!IsError(status) && IsForAnotherMachine(image)) {
    gBS->UnloadImage(image);
    return Status::Unsupported;
  }
  if (!IsError(status)) return image;
  // An image that may not be started is loaded all the same.
  if (status == Status::SecurityViolation && image != nullptr) gBS->UnloadImage(image);
  return status;
}

Result<Handle> LoadRemovableMediaFile(Handle fileSystem) {
  const auto path = TRY(BuildFileDevicePath(fileSystem, uefi::RemovableMediaBootFile));
  ProbeMedium(fileSystem);
  return LoadImage(path);
}

Result<Handle> LoadFromUsbDevice(DevicePathView shortForm) {
  const auto fileSystems = TRY(FindUsbFileSystems(shortForm));
  for (const Handle fileSystem : fileSystems) {
    if (const auto image = LoadRemovableMediaFile(fileSystem)) return image;
  }
  return Status::NotFound;
}

// Where no fall-back applies, the answer is why the path itself did not load, which the user is told.
Result<Handle> LoadFromFullPath(DevicePathView path) {
  auto image = LoadImage(path);
  if (image) return image;
  if (!IsError(RepairBootDeviceHealth(path))) {
    if (auto repaired = LoadImage(path)) return repaired;
  }
  if (auto fromUsb = LoadFromUsbDevice(path)) return fromUsb;
  const auto fileSystem = LocateDevicePath(uefi::SimpleFileSystem::Id, path);
  if (!fileSystem || !fileSystem->Rest.empty()) return image.Error();
  return LoadRemovableMediaFile(fileSystem->Device);
}

bool IsSamePartition(const uefi::HardDrivePathNode& a, const uefi::HardDrivePathNode& b) {
  return a.PartitionNumber == b.PartitionNumber && a.SignatureType == b.SignatureType && a.Signature == b.Signature;
}

}  // namespace

bool IsShortFormPartitionPath(DevicePathView path) {
  return path.FirstNode().Is(uefi::DevicePathType::Media, uefi::MediaNode::HardDrive);
}

Result<DevicePath> ExpandPartitionDevicePath(DevicePathView shortForm) {
  const auto wanted = shortForm.FirstNode().As<uefi::HardDrivePathNode>();
  if (!wanted) return Status::NotFound;
  const auto devices = TRY(LocateHandles(uefi::BlockIo::Id));
  for (const Handle device : devices) {
    const auto* blocks = HandleProtocol<uefi::BlockIo>(device);
    const auto path = DevicePathView::OfHandle(device);
    if (blocks == nullptr || !blocks->Media->LogicalPartition || !path) continue;
    const auto partition = path->LastNode().As<uefi::HardDrivePathNode>();
    if (partition && IsSamePartition(*partition, *wanted)) {
      return AppendDevicePath(*path, DevicePathView::From(++shortForm.begin()));
    }
  }
  return Status::NotFound;
}

Result<Handle> LoadBootImage(DevicePathView path) {
  if (!IsShortFormPartitionPath(path)) return LoadFromFullPath(path);
  return LoadFromFullPath(TRY(ExpandPartitionDevicePath(path)));
}

}  // namespace tavrel
