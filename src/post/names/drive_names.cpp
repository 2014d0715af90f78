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

Result<String> NameWithDrive(DevicePathView shortForm, StringView description) {
  const auto path = ExpandPartitionDevicePath(shortForm);
  if (path.Error() == Status::OutOfResources) return path.Error();
  if (!path || !LocateDevicePath(uefi::SimpleFileSystem::Id, *path)) {
    return Format(u"%s (Drive not present)", description);
  }
  const Handle disk = GetWholeDiskHandle(TRY(LocateDevicePath(uefi::BlockIo::Id, *path)).Device);
  const StringView model = GetDiskModel(disk);
  if (const auto port = GetSataPortName(disk)) return Format(u"%s (%a: %s)", description, *port, model);
  return model.empty() ? String::From(description) : Format(u"%s (%s)", description, model);
}

}  // namespace

Result<String> GetBootOptionDriveName(DevicePathView shortForm, StringView description) {
  String name = TRY(NameWithDrive(shortForm, description));
  name.Truncate(LongestName);
  return name;
}

void DecorateBootOptionNames() {
  for (BootOptionRecord& option : gBootOptions) {
    if (!IsShortFormPartitionPath(option.Path)) continue;
    if (auto name = GetBootOptionDriveName(option.Path, option.Description)) option.Description = std::move(*name);
  }
}

}  // namespace tavrel
