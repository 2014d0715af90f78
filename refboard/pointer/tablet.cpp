#include "refboard/pointer/tablet.h"

#include "base/bytes.h"
#include "base/protocol.h"
#include "uefi/usb_io.h"

namespace tavrel::refboard {
namespace {

constexpr size_t PollMilliseconds = 8;

void (*gListener)(const TabletReport&);

// The same maker's keyboard and mouse follow the boot protocol, which is subclass 1.
bool IsTablet(uefi::UsbIo& usb) {
  uefi::UsbDeviceDescriptor device{};
  uefi::UsbInterfaceDescriptor interface{};
  return !IsError(usb.GetDeviceDescriptor(&usb, &device)) && device.VendorId == TabletVendor &&
         !IsError(usb.GetInterfaceDescriptor(&usb, &interface)) && interface.Class == HumanInterfaceClass &&
         interface.Subclass == 0;
}

Status TakeReport(void* data, size_t size, void*, uint32_t result) {
  if (result == 0 && size >= sizeof(TabletReport))
    gListener(ReadPadded<TabletReport>({static_cast<const uint8_t*>(data), size}));
  return Status::Success;
}

}  // namespace

Status ListenToTablet(void (*listener)(const TabletReport&)) {
  gListener = listener;
  for (const Handle handle : TRY(LocateHandles(uefi::UsbIo::Id))) {
    auto* usb = HandleProtocol<uefi::UsbIo>(handle);
    if (usb == nullptr || !IsTablet(*usb)) continue;
    return usb->AsyncInterruptTransfer(usb, TabletEndpoint, true, PollMilliseconds, sizeof(TabletReport), TakeReport,
                                       nullptr);
  }
  return Status::NotFound;
}

}  // namespace tavrel::refboard
