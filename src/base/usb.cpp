#include "base/usb.h"

#include "base/device_path.h"
#include "base/protocol.h"

namespace tavrel {

Result<uefi::UsbIo*> FindUsbDeviceOf(Handle handle) {
  const auto path = TRY(DevicePathView::OfHandle(handle));
  return RequireProtocol<uefi::UsbIo>(TRY(LocateDevicePath(uefi::UsbIo::Id, path)).Device);
}

Result<String> GetUsbDeviceName(Handle handle) {
  uefi::UsbIo& usb = *TRY(FindUsbDeviceOf(handle));
  uefi::UsbDeviceDescriptor device{};
  TRY(usb.GetDeviceDescriptor(&usb, &device));
  String name = ReadUsbString(usb, device.ManufacturerString).ValueOr({});
  const String product = ReadUsbString(usb, device.ProductString).ValueOr({});
  if (!name.empty() && !product.empty()) TRY(name.Append(u' '));
  TRY(name.Append(product));
  return name;
}

Result<String> ReadUsbString(uefi::UsbIo& usb, uint8_t index) {
  if (index == 0) return String{};
  const uint16_t* languages = nullptr;
  uint16_t size = 0;
  TRY(usb.GetSupportedLanguages(&usb, &languages, &size));
  if (size < sizeof *languages) return Status::NotFound;
  char16_t* text = nullptr;
  TRY(usb.GetStringDescriptor(&usb, languages[0], index, &text));
  return AdoptPoolString(text);
}

}  // namespace tavrel
