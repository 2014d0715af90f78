#include "post/names/sata_ports.h"

#include "base/device_path.h"
#include "base/protocol.h"
#include "uefi/disk_info.h"

namespace tavrel {
namespace {

struct DrivePosition {
  IdePosition At;
  bool InIdeMode;
};

Result<DrivePosition> LocateDrive(Handle drive) {
  std::optional<uefi::PciPathNode> pci;
  std::optional<uint8_t> messaging;
  const DevicePathView path = TRY(DevicePathView::OfHandle(drive));
  for (const PathNode node : path) {
    if (const auto found = node.As<uefi::PciPathNode>()) pci = found;
    if (node.Type() == uefi::DevicePathType::Messaging) messaging = node.SubType();
  }
  if (!pci || !messaging) return Status::NotFound;

  DrivePosition position{.At = {.Pci = {pci->Device, pci->Function}},
                         .InIdeMode = messaging == uefi::MessagingNode::Atapi};
  auto* info = TRY(RequireProtocol<uefi::DiskInfo>(drive));
  TRY(info->WhichIde(info, &position.At.Channel, &position.At.Drive));
  return position;
}

bool IsPluggedInto(const DrivePosition& drive, const SataPort& port) {
  const IdePosition& at = drive.At;
  if (drive.InIdeMode && at.Pci == port.Ide.Pci) return at.Channel == port.Ide.Channel && at.Drive == port.Ide.Drive;
  return at.Pci == port.Ahci.Pci && at.Channel == port.Ahci.Port;
}

}  // namespace

std::optional<AsciiView> GetSataPortName(Handle drive) {
  const auto position = LocateDrive(drive);
  if (!position) return std::nullopt;
  for (const SataPort& port : SataPortTable) {
    if (IsPluggedInto(*position, port)) return port.Name;
  }
  return std::nullopt;
}

}  // namespace tavrel
