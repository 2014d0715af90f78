#include "base/device_path.h"
#include "base/drive_identity.h"
#include "base/protocol.h"
#include "refboard/drives/drives.h"
#include "refboard/hardware/bus.h"
#include "refboard/log.h"
#include "refboard/scenario.h"
#include "uefi/block_io.h"

namespace tavrel::refboard {
namespace {

using uefi::BbsEntry;

// A drive's index follows from its port, and so stays when another drive comes or goes.
constexpr size_t FirstSataIndex = 1;
constexpr size_t FirstUsbIndex = 17;
constexpr size_t TableSize = 49;

constexpr uint16_t RomSegment = 0xE000;
using Description = std::array<char, 64>;

std::array<BbsEntry, TableSize> gTable;
std::array<Description, TableSize> gRom;

void Enter(size_t index, BbsEntry entry, AsciiView description) {
  SetFieldText(gRom[index], description);
  entry.BootPriority = uefi::BbsPriority::Unprioritized;
  entry.Description = {static_cast<uint16_t>(index * sizeof(Description)), RomSegment};
  gTable[index] = entry;
}

Status EnterSataDrive(Handle drive, uint16_t port) {
  if (FirstSataIndex + port >= FirstUsbIndex) return Status::Unsupported;
  const auto identity = TRY(IdentifyAtaDrive(drive));
  Enter(FirstSataIndex + port,
        {.Class = uefi::PciClass::MassStorage,
         .SubClass = uefi::PciSubClass::Ahci,
         .DeviceType = (identity.Configuration & identity.NotAta) == 0 ? uefi::BbsDeviceType::HardDisk
                                                                       : uefi::BbsDeviceType::CdRom,
         .DeviceHandle = drive},
        TRY(Format("P%d: %a", port, TRY(AtaText(identity.Model)).View())));
  return Status::Success;
}

Status EnterUsbDrive(Handle drive, uint8_t port) {
  if (FirstUsbIndex + port >= TableSize) return Status::Unsupported;
  Enter(FirstUsbIndex + port,
        {.Class = uefi::PciClass::SerialBus,
         .SubClass = uefi::PciSubClass::Usb,
         .DeviceType = uefi::BbsDeviceType::Usb,
         .DeviceHandle = drive},
        TRY(Format("Drive on port %d", port)));
  return Status::Success;
}

void FillTable() {
  gTable.fill({.BootPriority = uefi::BbsPriority::Ignore});
  for (const Handle drive : LocateHandles(uefi::BlockIo::Id).ValueOr({})) {
    const PathNode last = DevicePathView::OfHandle(drive).ValueOr({}).LastNode();
    if (const auto sata = last.As<uefi::SataPathNode>()) EnterSataDrive(drive, sata->Port);
    if (const auto usb = last.As<uefi::UsbPathNode>()) EnterUsbDrive(drive, usb->ParentPort);
  }
}

Status GetBbsInfo(uefi::LegacyBios*, uint16_t* channelCount, uefi::HddInfo** channels, uint16_t* entryCount,
                  BbsEntry** entries) {
  // Under AHCI there are no IDE channels.
  *channelCount = 0;
  *channels = nullptr;
  *entryCount = TableSize;
  *entries = gTable.data();
  return Status::Success;
}

// Logs the BBS indexes by priority: "legacy boot tries 3 1 17."
Status LegacyBoot(uefi::LegacyBios*, const uefi::DevicePathNode*, uint32_t, void*) {
  AsciiString indexes;
  for (size_t priority = 0; priority < TableSize; ++priority) {
    for (size_t index = 0; index < TableSize; ++index) {
      if (gTable[index].BootPriority == priority) TRY(indexes.Append(TRY(Format(" %d", index))));
    }
  }
  Log("legacy boot tries%a.", indexes.View());
  return Status::NotFound;
}

constexpr uefi::LegacyBios Bios{.LegacyBoot = LegacyBoot, .GetBbsInfo = GetBbsInfo};

constexpr Region Rom{AddressSpace::Memory, uefi::RealModePointer{0, RomSegment}.Address(), sizeof gRom,
                     [](uint64_t offset, uint32_t size) { return ReadRegisters(BytesOf(gRom), offset, size); },
                     [](uint64_t, uint32_t, uint32_t) {}};

}  // namespace

Status StartLegacyBios() {
  if (!ScenarioFlag("boot.legacy_bios")) return Status::Success;
  FillTable();
  TRY(AttachRegion(Rom));
  TRY(InstallOnNewHandle(Bios));
  return PublishLegacyGroups(gTable);
}

}  // namespace tavrel::refboard
