#include "post/names/drive_names.h"

#include "base/format.h"
#include "base/volumes.h"
#include "post/boot/boot_options.h"
#include "post/boot/load_image.h"
#include "post/names/sata_ports.h"
#include "uefi/block_io.h"
#include "uefi/simple_file_system.h"

namespace tavrel {
namespace {

constexpr size_t LongestName = 100;

// Where the drive is plugged in: its SATA connector, or its USB ports from the controller on ("USB 1.3"). Two drives
// of one model differ in it, and it stays while they stay where they are.
Result<String> DriveLocation(Handle disk) {
  if (const auto port = GetSataPortName(disk)) return Format(u"%a", *port);
  String text;
  for (const PathNode node : DevicePathView::OfHandle(disk).ValueOr({})) {
    const auto usb = node.As<uefi::UsbPathNode>();
    if (!usb) continue;
    TRY(text.Append(TRY(Format(text.empty() ? u"USB %d" : u".%d", usb->ParentPort))));
  }
  return text;
}

Result<String> NameWithDisk(StringView description, Handle device) {
  const Handle disk = GetWholeDiskHandle(device);
  const StringView model = GetDiskModel(disk);
  const String location = TRY(DriveLocation(disk));
  if (!location.empty() && !model.empty()) return Format(u"%s (%s: %s)", description, location.View(), model);
  if (location.empty() && model.empty()) return String::From(description);
  return Format(u"%s (%s)", description, location.empty() ? model : location.View());
}

Result<String> NameOnPartition(DevicePathView shortForm, StringView description) {
  const auto path = ExpandPartitionDevicePath(shortForm);
  if (path.Error() == Status::OutOfResources) return path.Error();
  if (!path || !LocateDevicePath(uefi::SimpleFileSystem::Id, *path)) {
    return Format(u"%s (Drive not present)", description);
  }
  return NameWithDisk(description, TRY(LocateDevicePath(uefi::BlockIo::Id, *path)).Device);
}

// A whole path names its drive when no more than a file lies beyond the drive's own path.
std::optional<Handle> DriveOnPath(DevicePathView path) {
  const auto located = LocateDevicePath(uefi::BlockIo::Id, path);
  if (!located) return std::nullopt;
  if (!located->Rest.empty() && !located->Rest.FirstNode().Is(uefi::DevicePathType::Media, uefi::MediaNode::FilePath)) {
    return std::nullopt;
  }
  return located->Device;
}

Result<String> Bounded(Result<String> name) {
  if (name) name->Truncate(LongestName);
  return name;
}

}  // namespace

Result<String> GetBootOptionDriveName(DevicePathView shortForm, StringView description) {
  return Bounded(NameOnPartition(shortForm, description));
}

Result<String> NameBootOptionDrive(DevicePathView path, StringView description) {
  if (IsShortFormPartitionPath(path)) return GetBootOptionDriveName(path, description);
  const auto drive = DriveOnPath(path);
  return drive ? Bounded(NameWithDisk(description, *drive)) : String::From(description);
}

void DecorateBootOptionNames() {
  for (BootOptionRecord& option : gBootOptions) {
    if (option.IsLegacy()) continue;
    // Without memory for the name the option keeps the one it has.
    if (auto name = NameBootOptionDrive(option.Path, option.Description)) option.DisplayName = std::move(*name);
  }
}

}  // namespace tavrel
