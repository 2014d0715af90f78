#include "sim/tablet.h"

#include <vector>

#include "base/protocol.h"
#include "refboard/pointer/tablet.h"
#include "sim/display.h"
#include "uefi/usb_io.h"

namespace tavrel::sim {
namespace {

using refboard::TabletReport;

struct Tablet {
  TabletReport State{};
  std::vector<TabletReport> Unsent;
  EventHandle Interrupt = nullptr;
  uefi::UsbTransferCallback Callback = nullptr;
  void* Context = nullptr;
} gTablet;

void Report() {
  gTablet.Unsent.push_back(gTablet.State);
  gTablet.State.Wheel = 0;
  gBS->SetTimer(gTablet.Interrupt, uefi::TimerType::Relative, 0);
}

void SendReports(EventHandle, void*) {
  for (TabletReport& report : std::exchange(gTablet.Unsent, {})) {
    if (gTablet.Callback != nullptr) gTablet.Callback(&report, sizeof(report), gTablet.Context, 0);
  }
}

Status AsyncInterruptTransfer(uefi::UsbIo*, uint8_t endpoint, bool start, size_t, size_t,
                              uefi::UsbTransferCallback callback, void* context) {
  if (endpoint != refboard::TabletEndpoint) return Status::InvalidParameter;
  gTablet.Callback = start ? callback : nullptr;
  gTablet.Context = context;
  return Status::Success;
}

Status GetDeviceDescriptor(uefi::UsbIo*, uefi::UsbDeviceDescriptor* descriptor) {
  *descriptor = {.Length = sizeof(*descriptor), .VendorId = refboard::TabletVendor};
  return Status::Success;
}

Status GetInterfaceDescriptor(uefi::UsbIo*, uefi::UsbInterfaceDescriptor* descriptor) {
  *descriptor = {.Length = sizeof(*descriptor), .EndpointCount = 1, .Class = refboard::HumanInterfaceClass};
  return Status::Success;
}

constexpr uefi::UsbIo Interface{
    .AsyncInterruptTransfer = AsyncInterruptTransfer,
    .GetDeviceDescriptor = GetDeviceDescriptor,
    .GetInterfaceDescriptor = GetInterfaceDescriptor,
    .GetStringDescriptor = [](uefi::UsbIo*, uint16_t, uint8_t, char16_t**) { return Status::NotFound; },
    .GetSupportedLanguages = [](uefi::UsbIo*, const uint16_t**, uint16_t*) { return Status::NotFound; }};

uint16_t MiddleOfPixel(int pixel, int pixels) { return (2 * pixel + 1) * TabletReport::Range / (2 * pixels); }

}  // namespace

void MovePointer(Point position) {
  gTablet.State.X = MiddleOfPixel(position.X, Screen().Extent.Width);
  gTablet.State.Y = MiddleOfPixel(position.Y, Screen().Extent.Height);
  Report();
}

void SetButton(Button button, bool down) {
  const uint8_t bit = std::to_underlying(button);
  gTablet.State.Buttons = down ? gTablet.State.Buttons | bit : gTablet.State.Buttons & ~bit;
  Report();
}

void TurnWheel(int steps) {
  gTablet.State.Wheel = static_cast<int8_t>(-steps);
  Report();
}

void PlugInTablet() {
  gTablet = {};
  gBS->CreateEvent(uefi::EventType::Timer | uefi::EventType::NotifySignal, Tpl::Notify, SendReports, nullptr,
                   &gTablet.Interrupt);
  InstallOnNewHandle(Interface);
}

}  // namespace tavrel::sim
