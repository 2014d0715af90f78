// Describes the drive on port 1. Then boots option 0010, whose file is there only after a repair by the firmware's own
// drivers of its partition, which get a Driver Health protocol for the purpose.
#include "base/file.h"
#include "base/protocol.h"
#include "post/boot/boot_targets.h"
#include "post/boot/load_image.h"
#include "protocols/drive_info.h"
#include "tests/vm/probe.h"
#include "uefi/driver_health.h"

namespace tavrel {
namespace {

constexpr uint16_t Option = 0x10;

// Shared by the two callbacks below: the first reports it and the repair sets it to Healthy. It is
// a global because captureless lambdas have nowhere else to keep state.
uefi::HealthStatus gHealth = uefi::HealthStatus::RepairRequired;

constexpr uefi::DriverHealth Health{
    [](uefi::DriverHealth*, Handle, Handle, uefi::HealthStatus* status, uefi::HealthMessage**, HiiHandle*) {
      *status = gHealth;
      return Status::Success;
    },
    [](uefi::DriverHealth*, Handle partition, Handle, uefi::DriverHealth::RepairNotify) {
      gHealth = uefi::HealthStatus::Healthy;
      return TRY(TRY(File::OpenVolume(partition)).OpenForWriting(u"loader.bak")).Rename(u"loader.efi");
    },
};

Status DescribeDrive() {
  DriveInfoProtocol& info = *TRY(RequireProtocol<DriveInfoProtocol>());
  TRY(info.GetDriveList(&info.Count, &info.Drives));
  DriveRecord* drive = nullptr;
  TRY(info.FindDrive(info.Count, info.Drives, 0, 31, 2, 1, UnusedDrivePosition, &drive));
  // The four getters share one signature, so one loop can call them. Owned frees each text at the
  // end of the Report statement, after it has been logged.
  for (const auto describe : {info.GetModel, info.GetSerialNumber, info.GetSize, info.GetUdmaMode}) {
    char* text = nullptr;
    TRY(describe(drive, &text));
    Report("drive: %a", Owned<char>{text}.get());
  }
  return Status::Success;
}

// An agent that has a protocol of the partition open ByDriver is a driver managing it, so its
// handle gets the Health protocol. One driver may turn up for several protocols; the result of
// installing is ignored, so a repeat does not stop the loop.
void GiveManagersHealth(Handle partition) {
  for (const Guid* protocol : ProtocolsPerHandle(partition)) {
    for (auto& user : UsersOf(partition, *protocol)) {
      if (user.Attributes == uefi::OpenAttribute::ByDriver) InstallProtocol(user.AgentHandle, Health);
    }
  }
}

}  // namespace

Status RunProbe() {
  TRY(DescribeDrive());
  TRY(LoadBootOptions());
  // Tried before any driver has the Health protocol, so this logs how the option fares without a
  // repair. The same call at the end gives the probe's status.
  Report("without a repair: %r", BootOptionByNumber(Option));
  // A boot option may hold a short path that begins at the partition. LocateDevicePath matches
  // from the root, so the path is expanded first.
  const DevicePath path = TRY(ExpandPartitionDevicePath(FindBootOption(Option)->Path));
  GiveManagersHealth(TRY(LocateDevicePath(uefi::SimpleFileSystem::Id, path)).Device);
  return BootOptionByNumber(Option);
}

}  // namespace tavrel
