#include "board/boarvix/components/usb_port.h"

#include "base/protocol.h"
#include "board/boarvix/names.h"

namespace tavrel {
namespace {

// USB allows five; a chain of parents that is much longer runs in a circle.
constexpr size_t MostHubs = 15;

bool IsInUse(const UsbDeviceRecord& device) { return (device.Flags & UsbDeviceRecord::InUse) != 0; }

bool IsOnController(const UsbCoreData& usb, const UsbDeviceRecord& device, PciFunction at) {
  if (usb.Controllers == nullptr) return false;
  for (const UsbControllerRecord* controller : std::span{usb.Controllers, usb.ControllerCount}) {
    if (controller == nullptr || controller->Number != device.Controller) continue;
    return controller->Location == (at.Bus << 8 | at.Device << 3 | at.Function);
  }
  return false;
}

const UsbDeviceRecord* ParentOf(const UsbCoreData& usb, const UsbDeviceRecord& device) {
  if (device.ParentAddress < 0) return nullptr;
  const auto address = static_cast<uint8_t>(device.ParentAddress);
  return FindIf(usb.Devices, [&](const UsbDeviceRecord& hub) { return IsInUse(hub) && hub.Address == address; });
}

bool IsAtEndOf(const UsbCoreData& usb, const UsbDeviceRecord& device, const UsbRoute& route) {
  if (!route.Port.Has(device.Port)) return false;
  const UsbDeviceRecord* top = &device;
  const UsbDeviceRecord* belowTop = &device;
  size_t tier = 0;
  while (const UsbDeviceRecord* hub = ParentOf(usb, *top)) {
    if (++tier > MostHubs) return false;
    belowTop = std::exchange(top, hub);
  }
  const uint8_t rootPort = route.RootPortIsOneTierLower ? belowTop->Port : top->Port;
  return tier == route.HubTier && (!route.RootPort || route.RootPort->Has(rootPort));
}

AsciiView TypeWord(UsbDeviceType type) {
  switch (type) {
    case UsbDeviceType::Keyboard: return "Keyboard";
    case UsbDeviceType::Mouse: return "Mouse";
    case UsbDeviceType::Hub: return "HUB";
    case UsbDeviceType::MassStorage: return "Mass Storage";
    case UsbDeviceType::Security: return "Security";
    case UsbDeviceType::Other: return "USB Device";
    default: return "";
  }
}

}  // namespace

// A device with several functions has a record for each. The one of the lowest type stands for all.
auto BoarvixUsbPort::FindUsbDeviceOnPort(const UsbCoreData& usb, const UsbRoute& route) -> std::optional<Device> {
  const auto controller = route.Controller.Locate();
  if (!controller) return std::nullopt;
  std::optional<Device> best;
  for (const UsbDeviceRecord& device : usb.Devices) {
    if (!IsInUse(device) || !IsOnController(usb, device, *controller) || !IsAtEndOf(usb, device, route)) continue;
    if (best && device.Type >= best->Type) continue;
    const bool forInput = device.Type == UsbDeviceType::Keyboard || device.Type == UsbDeviceType::Mouse;
    best = {device.VendorId, forInput ? device.Protocol : device.Type, device.Product};
  }
  return best;
}

auto BoarvixUsbPort::FindDevice() const -> std::optional<Device> {
  const auto* core = LocateProtocol<UsbCoreDataProtocol>();
  if (core == nullptr || core->Data == nullptr) return std::nullopt;
  const auto device = FindUsbDeviceOnPort(*core->Data, port_.First);
  return device ? device : FindUsbDeviceOnPort(*core->Data, port_.Second);
}

bool BoarvixUsbPort::Poll() {
  const auto before = std::exchange(device_, FindDevice());
  return device_ != before;
}

void BoarvixUsbPort::Describe(InfoLines& lines, Audience) const {
  if (!device_) return lines.AddState(Str::ConnectorEmpty);
  lines.AddLabelled(u"%a %a", GetUsbVendorName(device_->VendorId), TypeWord(device_->Type));
  lines.Add(u"  %a", FieldText(device_->Product));
}

}  // namespace tavrel
