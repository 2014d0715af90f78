/*
 * Records which SATA ports have a drive, and turns the difference between two such scans into
 * drive records. A DriveList lives for one scan and looks up the ports in the list that the board
 * gave it. Scans share the order of SataPortTable, so that an index means the same port in both
 * and in the table.
 */
#include "board/diskolva/port_scan.h"

#include "base/scope.h"
#include "board/slot_bus.h"
#include "platform/hardware.h"

namespace tavrel {
namespace {

constexpr uint16_t ClassRegister = 0x0A;
constexpr uint8_t ChannelCodeStep = 16;

class DriveList : Pinned {
 public:
  explicit DriveList(const DriveInfoProtocol& info) : info_{info} {
    uint32_t count = 0;
    DriveRecord** drives = nullptr;
    // After a failure `drives_` stays empty, and Scan then reports no drive for any port.
    if (!IsError(info.GetDriveList(&count, &drives))) drives_ = List<DriveRecord*>::Adopt(drives, count);
  }
  // The records are separate allocations, apart from the list that points to them. What a scan
  // keeps must therefore be copied out of them.
  ~DriveList() { std::ranges::for_each(drives_, FreePool); }

  ScannedPort Scan(const SataPort& port) {
    const auto bus = GetSlotSecondaryBus(port.Slot);
    if (!bus || drives_.empty()) return {};
    // A connector has one address in AHCI mode and another in IDE mode, so both are tried. The
    // position that does not apply is passed as UnusedDrivePosition.
    if (DriveRecord* drive = Find(*bus, port.Ahci.Pci, port.Ahci.Port, UnusedDrivePosition))
      return Describe(drive, ScannedPort::Drive::InAhciMode, *bus);
    // Channel 1 and drive 1 make 17, or 0x11: the channel is in the upper four bits.
    const uint8_t channelCode = port.Ide.Channel * ChannelCodeStep + port.Ide.Drive;
    if (DriveRecord* drive = Find(*bus, port.Ide.Pci, UnusedDrivePosition, channelCode))
      return Describe(drive, ScannedPort::Drive::InIdeMode, *bus);
    return {};
  }

 private:
  DriveRecord* Find(uint8_t bus, SataController controller, uint8_t port, uint8_t channelCode) {
    DriveRecord* drive = nullptr;
    const Status status = info_.FindDrive(static_cast<uint32_t>(drives_.size()), drives_.data(), bus, controller.Device,
                                          controller.Function, port, channelCode, &drive);
    return IsError(status) ? nullptr : drive;
  }

  ScannedPort Describe(DriveRecord* drive, ScannedPort::Drive found, uint8_t bus) const {
    ScannedPort port{found, bus};
    char* text = nullptr;
    // A drive whose model cannot be read still counts as found, with an empty model.
    if (IsError(info_.GetModel(drive, &text)) || text == nullptr) return port;
    const Owned<char> model{text};
    SetFieldText(port.Model, model.get());
    return port;
  }

  const DriveInfoProtocol& info_;
  List<DriveRecord*> drives_;
};

// The record identifies the port by its AHCI address, in whichever mode the drive was found. Only
// the bus number and the model come from the scan.
DiskolvaDrive MakeRecord(const SataPort& port, const ScannedPort& scanned) {
  const PciFunction controller{scanned.Bus, port.Ahci.Pci.Device, port.Ahci.Pci.Function};
  DiskolvaDrive drive{.Bus = controller.Bus,
                      .Device = controller.Device,
                      .Function = controller.Function,
                      .Port = static_cast<uint8_t>(port.Ahci.Port),
                      .ControllerClass = ReadMmio<uint16_t>(PciWindowAddress(controller, ClassRegister)),
                      .Model = scanned.Model};
  SetFieldText(drive.PortName, port.Name);
  return drive;
}

}  // namespace

PortScan ScanSataPortDevices(const DriveInfoProtocol& info) {
  DriveList drives{info};
  PortScan scan;
  std::ranges::transform(SataPortTable, scan.begin(), [&](const SataPort& port) { return drives.Scan(port); });
  return scan;
}

DiskolvaDrives ListChangedDrives(const PortScan& before, const PortScan& after) {
  // Entries beyond the last change stay zero.
  DiskolvaDrives drives{};
  size_t count = 0;
  for (size_t port = 0; port < before.size() && count < drives.size(); ++port) {
    // Compares the kind of find alone, so a different model in the same mode is no change.
    if (before[port].Found == after[port].Found) continue;
    // The two differ, so at least one has a drive. The earlier scan is preferred when both do.
    const PortScan& withDrive = before[port].Found != ScannedPort::Drive::None ? before : after;
    drives[count++] = MakeRecord(SataPortTable[port], withDrive[port]);
  }
  return drives;
}

}  // namespace tavrel
