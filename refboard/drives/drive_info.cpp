#include "protocols/drive_info.h"

#include "base/device_path.h"
#include "base/drive_identity.h"
#include "base/format.h"
#include "base/protocol.h"
#include "refboard/drives/drives.h"
#include "refboard/hardware/sata.h"
#include "uefi/disk_info.h"

namespace tavrel::refboard {
namespace {

// All of this board's controllers are on bus 0.
struct Position {
  uint8_t Bus;
  uint8_t Device;
  uint8_t Function;
  uint8_t Port;
  uint8_t ChannelCode;

  bool operator==(const Position&) const = default;
};

// What lies in DriveRecord::Private.
struct Drive {
  uefi::AtaIdentifyData Identity;
  Position At;
};
static_assert(sizeof(Drive) <= sizeof(DriveRecord::Private));

Result<Position> Locate(Handle handle) {
  const DevicePathView path = TRY(DevicePathView::OfHandle(handle));
  const auto pci = TRY(TrimLastDevicePathNode(path)).View().LastNode().As<uefi::PciPathNode>();
  if (!pci) return Status::NotFound;
  Position at{0, pci->Device, pci->Function, UnusedDrivePosition, UnusedDrivePosition};
  if (const auto sata = path.LastNode().As<uefi::SataPathNode>()) {
    at.Port = static_cast<uint8_t>(sata->Port);
  } else if (const auto ide = path.LastNode().As<uefi::AtapiPathNode>()) {
    at.ChannelCode = static_cast<uint8_t>(ide->Secondary * 16 + ide->Slave);
  } else {
    return Status::NotFound;
  }
  return at;
}

Result<DriveRecord> Examine(Handle handle) {
  const Drive drive{TRY(IdentifyAtaDrive(handle)), TRY(Locate(handle))};
  if (!HasDrivePower(drive.At.Port)) return Status::NoMedia;
  DriveRecord record{.HasNoSize = (drive.Identity.Configuration & uefi::AtaIdentifyData::NotAta) != 0};
  CopyBytes(record.Private, BytesOf(drive));
  return record;
}

Status GetDriveList(uint32_t* count, DriveRecord*** drives) {
  List<Owned<DriveRecord>> records;
  for (const Handle handle : LocateHandles(uefi::DiskInfo::Id).ValueOr({})) {
    if (const auto record = Examine(handle)) TRY(records.Append(TRY(Make<DriveRecord>(*record))));
  }
  // Even without drives there is a list, or the caller would take it for not yet filled.
  auto list = TRY(List<DriveRecord*>::WithSize(records.size() + 1));
  std::ranges::transform(records, list.begin(), [](Owned<DriveRecord>& record) { return record.release(); });
  *count = static_cast<uint32_t>(records.size());
  *drives = list.Release();
  return Status::Success;
}

Status FindDrive(uint32_t count, DriveRecord** drives, uint8_t bus, uint8_t device, uint8_t function, uint8_t port,
                 uint8_t channelCode, DriveRecord** drive) {
  for (DriveRecord* record : std::span{drives, count}) {
    if (ReadPadded<Drive>(record->Private).At != Position{bus, device, function, port, channelCode}) continue;
    *drive = record;
    return Status::Success;
  }
  return Status::NotFound;
}

Result<AsciiString> Model(const uefi::AtaIdentifyData& drive) { return AtaText(drive.Model); }

Result<AsciiString> SerialNumber(const uefi::AtaIdentifyData& drive) { return AtaText(drive.SerialNumber); }

Result<AsciiString> Size(const uefi::AtaIdentifyData& drive) {
  const uint64_t megabytes = drive.Capacity() / 1'000'000;
  return megabytes < 1000 ? Format("%d MB", megabytes) : Format("%d.%d GB", megabytes / 1000, megabytes / 100 % 10);
}

Result<AsciiString> UdmaMode(const uefi::AtaIdentifyData& drive) {
  return drive.SupportedUdmaModes == 0 ? Format("Not Supported")
                                       : Format("Mode %d", std::bit_width(drive.SupportedUdmaModes) - 1);
}

Result<AsciiString> MaximumSpeed(const uefi::AtaIdentifyData& drive) {
  constexpr AsciiView Speeds[] = {"Unknown", "1.5 Gb/s", "3.0 Gb/s", "6.0 Gb/s"};
  const unsigned speeds = drive.SataCapabilities == UINT16_MAX ? 0 : drive.SataCapabilities >> 1 & 0b111;
  return AsciiString::From(Speeds[std::bit_width(speeds)]);
}

Result<AsciiString> SmartStatus(const uefi::AtaIdentifyData& drive) {
  if ((drive.SupportedFeatures & drive.Smart) == 0) return AsciiString::From("Not Supported");
  return AsciiString::From((drive.EnabledFeatures & drive.Smart) != 0 ? "Enabled" : "Disabled");
}

template <Result<AsciiString> (*Text)(const uefi::AtaIdentifyData&)>
Status Describe(DriveRecord* record, char** text) {
  AsciiString description = TRY(Text(ReadPadded<Drive>(record->Private).Identity));
  // An empty text needs a block too.
  TRY(description.Append(""));
  *text = description.Release();
  return Status::Success;
}

constinit DriveInfoProtocol gDriveInfo{
    .GetDriveList = GetDriveList,
    .FindDrive = FindDrive,
    .GetModel = Describe<Model>,
    .GetSerialNumber = Describe<SerialNumber>,
    .GetSize = Describe<Size>,
    .GetUdmaMode = Describe<UdmaMode>,
    .GetMaximumSpeed = Describe<MaximumSpeed>,
    .GetSmartStatus = Describe<SmartStatus>,
};

}  // namespace

Status StartDriveInfo() { return InstallOnNewHandle(gDriveInfo); }

}  // namespace tavrel::refboard
