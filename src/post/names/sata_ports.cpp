#include "post/names/sata_ports.h"

#include "core/base/device_path.h"
#include "core/base/protocol.h"
#include "uefi/disk_info.h"

namespace tavrel {
namespace {

struct Controller {
  uint8_t Device;
  uint8_t Function;

  bool operator==(const Controller&) const = default;
};

struct IdePosition {
  Controller Pci;
  uint32_t Channel;
  uint32_t Drive;
};

struct AhciPosition {
  Controller Pci;
  uint32_t Port;
};

// A connector is addressed in one way or the other, depending on the mode of its controller.
struct SataPort {
  AsciiView Name;
  IdePosition Ide;
  AhciPosition Ahci;
};

constexpr Controller MainSata{31, 2};
constexpr Controller MainSataIdeHalf{31, 5};
constexpr Controller SecondSata{17, 4};
constexpr Controller NotWired{0, 0};

constexpr SataPort SataPortMap[] = {
    {"SATA3_0", {MainSata, 0, 0}, {MainSata, 0}},
    {"SATA3_1", {MainSata, 1, 0}, {MainSata, 1}},
    {"SATA3_2", {MainSata, 0, 1}, {MainSata, 2}},
    {"SATA3_3", {MainSata, 1, 1}, {MainSata, 3}},
    {"SATA3_4", {MainSataIdeHalf, 0, 0}, {MainSata, 4}},
    {"SATA3_5", {MainSataIdeHalf, 1, 0}, {MainSata, 5}},
    {"ESATA1", {SecondSata, 0, 0}, {SecondSata, 0}},
    {"Zentra M.2", {NotWired, 0, 0}, {NotWired, 0}},
    {"HDDINFO_PORT_8_NAME", {NotWired, 0, 0}, {NotWired, 0}},
    {"HDDINFO_PORT_9_NAME", {SecondSata, 1, 0}, {SecondSata, 1}},
};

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
  for (const SataPort& port : SataPortMap) {
    if (IsPluggedInto(*position, port)) return port.Name;
  }
  return std::nullopt;
}

}  // namespace tavrel
