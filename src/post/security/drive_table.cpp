#include "post/security/drive_table.h"

#include "base/device_path.h"
#include "base/format.h"
#include "base/protocol.h"
#include "core/dynamic/security_drives.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"
#include "uefi/disk_info.h"

namespace tavrel {
namespace {

constexpr size_t ModelLengthInLabel = 12;

constinit List<SecurityDriveRecord> gSecurityDrives;
// Once one drive goes by its port, all later ones do.
bool gSecurityDrivePortLabels;

bool IsBehindPci(DevicePathView path) {
  return std::ranges::any_of(path, [](PathNode node) { return node.As<uefi::PciPathNode>().has_value(); });
}

StringView ModelOf(const DriveSecurityProtocol& security) {
  if (security.Drive == nullptr) return {};
  const DriveName* name = security.IsPortNumbered != 0 ? security.Drive->NameOnPort : security.Drive->NameOnChannel;
  return name != nullptr && name->Model != nullptr ? name->Model : StringView{};
}

uint32_t PortOf(uefi::DiskInfo& disk) {
  uint32_t port = 0;
  uint32_t device = 0;
  disk.WhichIde(&disk, &port, &device);
  return port;
}

Result<String> MakeLabel(const DriveSecurityProtocol& security, uefi::DiskInfo& disk) {
  String place =
      TRY(gSecurityDrivePortLabels ? Format(u"P%d", PortOf(disk))
                                   : Format(u"%s%d", ProgramString(Str::DriveLabel), gSecurityDrives.size()));
  const StringView model = ModelOf(security).substr(0, ModelLengthInLabel);
  if (model.empty()) return place;
  return Format(u"%s:%s", place, model);
}

Status AddDrive(Handle device) {
  auto* security = TRY(RequireProtocol<DriveSecurityProtocol>(device));
  auto* disk = TRY(RequireProtocol<uefi::DiskInfo>(device));
  if (!IsBehindPci(TRY(DevicePathView::OfHandle(device)))) return Status::Unsupported;
  if (security->IsPortNumbered != 0) gSecurityDrivePortLabels = true;
  uint16_t status = 0;
  TRY(security->GetStatus(security, &status));
  // The room for the password is taken now, so that an unlock cannot lack it.
  Secret password = TRY(Secret::From({}, sizeof(DrivePassword)));
  String label = TRY(MakeLabel(*security, *disk));
  return gSecurityDrives.Append({.Device = device,
                                 .Label = std::move(label),
                                 .AwaitsPrompt = (status & DriveSecurityProtocol::Locked) != 0,
                                 .Password = std::move(password)});
}

}  // namespace

void EnumerateSecurityDrives() {
  for (const Handle device : LocateHandles(DriveSecurityProtocol::Id).ValueOr({})) {
    if (std::ranges::count(gSecurityDrives, device, &SecurityDriveRecord::Device) == 0) AddDrive(device);
  }
}

SecurityDriveRecord* GetSecurityDrive(size_t index) {
  return index < gSecurityDrives.size() ? &gSecurityDrives[index] : nullptr;
}

void WipeSecurityDrives() { gSecurityDrives.Clear(); }

// Setup can be entered after a launch has come back, and then finds the table wiped.
size_t CountSecurityDrives() {
  if (gSecurityDrives.empty()) EnumerateSecurityDrives();
  return gSecurityDrives.size();
}

Result<String> GetSecurityDriveLabel(size_t drive) {
  if (drive >= CountSecurityDrives()) return Status::NotFound;
  return String::From(gSecurityDrives[drive].Label);
}

}  // namespace tavrel
