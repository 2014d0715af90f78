#include "protocols/usb_core_data.h"

#include "base/device_path.h"
#include "base/event.h"
#include "base/protocol.h"
#include "base/usb.h"
#include "protocols/boarvix.h"
#include "refboard/devices/devices.h"

namespace tavrel::refboard {
namespace {

constexpr auto RefreshPeriod = 300ms;
constexpr int8_t RootHub = -1;

// The machine's controller plays the chipset's xHCI controller. It has eight sockets, each with one port for USB 3 and
// one for USB 2; these are the chipset's ports that they stand for, the rear panel's first.
constexpr UsbControllerRecord Xhci{.Number = 1, .Location = 20 << 3};
constexpr const UsbControllerRecord* Controllers[] = {&Xhci};
constexpr uint8_t ChipsetPorts[] = {13, 1, 2, 3, 4, 14, 5, 6};

// The handle that each record was made from.
using Handles = std::array<Handle, std::tuple_size_v<decltype(UsbCoreData::Devices)>>;

UsbCoreData gData;
Handles gHandles;
constexpr UsbCoreDataProtocol UsbCore{.Data = &gData};
Event gBrowserArrival;
Event gTimer;

UsbDeviceType TypeOf(const uefi::UsbInterfaceDescriptor& interface) {
  enum Class : uint8_t { HumanInterface = 3, MassStorage = 8, Hub = 9, SmartCard = 11 };
  constexpr uint8_t KeyboardProtocol = 1;
  switch (interface.Class) {
    case HumanInterface: return interface.Protocol == KeyboardProtocol ? UsbDeviceType::Keyboard : UsbDeviceType::Mouse;
    case MassStorage: return UsbDeviceType::MassStorage;
    case Hub: return UsbDeviceType::Hub;
    case SmartCard: return UsbDeviceType::Security;
    default: return UsbDeviceType::Other;
  }
}

// What is behind a hub has no connector of the board.
Result<uint8_t> ChipsetPortOf(Handle handle) {
  const DevicePathView path = TRY(DevicePathView::OfHandle(handle));
  const auto node = path.LastNode().As<uefi::UsbPathNode>();
  const auto hops = std::ranges::count_if(path, [](PathNode node) { return node.As<uefi::UsbPathNode>().has_value(); });
  if (!node || hops != 1) return Status::NotFound;
  return ChipsetPorts[node->ParentPort % std::size(ChipsetPorts)];
}

Result<UsbDeviceRecord> Examine(Handle handle, uint8_t address) {
  uefi::UsbIo& usb = *TRY(RequireProtocol<uefi::UsbIo>(handle));
  uefi::UsbDeviceDescriptor device{};
  uefi::UsbInterfaceDescriptor interface{};
  TRY(usb.GetDeviceDescriptor(&usb, &device));
  TRY(usb.GetInterfaceDescriptor(&usb, &interface));
  UsbDeviceRecord record{.Flags = UsbDeviceRecord::InUse,
                         .Type = TypeOf(interface),
                         .VendorId = device.VendorId,
                         .Address = address,
                         .Controller = Xhci.Number,
                         .ParentAddress = RootHub,
                         .Port = TRY(ChipsetPortOf(handle)),
                         .Protocol = TypeOf(interface)};
  SetFieldText(record.Product, TRY(Narrow(ReadUsbString(usb, device.ProductString).ValueOr({}))));
  return record;
}

void Refresh(EventHandle, void*) {
  Handles handles{};
  size_t size = sizeof(handles);
  gBS->LocateHandle(uefi::SearchType::ByProtocol, &uefi::UsbIo::Id, nullptr, &size, handles.data());
  if (handles == gHandles) return;
  gHandles = handles;
  for (size_t index = 0; index < handles.size(); ++index) {
    gData.Devices[index] =
        handles[index] != nullptr ? Examine(handles[index], index + 1).ValueOr({}) : UsbDeviceRecord{};
  }
}

// Asking the devices for their names takes time, which a boot without setup need not spend.
void StartRefreshing(EventHandle, void*) {
  if (gTimer || LocateProtocol<BoarvixProtocol>() == nullptr) return;
  Refresh(nullptr, nullptr);
  gTimer = CreateTimerEvent(uefi::TimerType::Periodic, RefreshPeriod, Refresh).ValueOr({});
}

}  // namespace

Status StartUsbCoreData() {
  gData.Controllers = Controllers;
  gData.ControllerCount = std::size(Controllers);
  gBrowserArrival = TRY(Event::OnProtocol(BoarvixProtocol::Id, StartRefreshing));
  return InstallOnNewHandle(UsbCore);
}

}  // namespace tavrel::refboard
