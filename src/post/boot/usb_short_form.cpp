#include "post/boot/usb_short_form.h"

#include <limits>

#include "core/base/protocol.h"
#include "uefi/simple_file_system.h"
#include "uefi/usb_io.h"

namespace tavrel {
namespace {

// Empty when the device has none.
Result<String> ReadSerialNumber(uefi::UsbIo& usb, const uefi::UsbDeviceDescriptor& device) {
  if (device.SerialNumberString == 0) return String{};
  const uint16_t* languages = nullptr;
  uint16_t size = 0;
  TRY(usb.GetSupportedLanguages(&usb, &languages, &size));
  if (size < sizeof *languages) return Status::NotFound;
  char16_t* text = nullptr;
  TRY(usb.GetStringDescriptor(&usb, languages[0], device.SerialNumberString, &text));
  const Owned<char16_t> owner{text};
  return String::From(text);
}

bool MatchesWwid(uefi::UsbIo& usb, const uefi::UsbDeviceDescriptor& device, PathNode node) {
  const auto wanted = node.As<uefi::UsbWwidPathNode>();
  if (!wanted || wanted->VendorId != device.VendorId || wanted->ProductId != device.ProductId) return false;
  const auto wantedSerial = StringFromBytes(node.Bytes.subspan(sizeof *wanted));
  const auto serial = ReadSerialNumber(usb, device);
  return wantedSerial && serial && *serial == wantedSerial->View();
}

template <typename Field>
bool FieldMatches(Field wanted, Field actual) {
  return wanted == std::numeric_limits<Field>::max() || wanted == actual;
}

template <typename Descriptor>
bool IsOfClass(const uefi::UsbClassPathNode& wanted, const Descriptor& descriptor) {
  return FieldMatches(wanted.Class, descriptor.Class) && FieldMatches(wanted.Subclass, descriptor.Subclass) &&
         FieldMatches(wanted.Protocol, descriptor.Protocol);
}

bool MatchesClass(uefi::UsbIo& usb, const uefi::UsbDeviceDescriptor& device, PathNode node) {
  const auto wanted = node.As<uefi::UsbClassPathNode>();
  if (!wanted || !FieldMatches(wanted->VendorId, device.VendorId)) return false;
  if (!FieldMatches(wanted->ProductId, device.ProductId)) return false;
  if (IsOfClass(*wanted, device)) return true;
  // Class 0 leaves the matter to the interface, and that is what drives do.
  uefi::UsbInterfaceDescriptor interface{};
  return device.Class == 0 && !IsError(usb.GetInterfaceDescriptor(&usb, &interface)) && IsOfClass(*wanted, interface);
}

bool Matches(Handle handle, PathNode node) {
  auto* usb = HandleProtocol<uefi::UsbIo>(handle);
  uefi::UsbDeviceDescriptor device{};
  if (usb == nullptr || IsError(usb->GetDeviceDescriptor(usb, &device))) return false;
  return MatchesClass(*usb, device, node) || MatchesWwid(*usb, device, node);
}

Result<Handle> UsbDeviceOf(Handle fileSystem) {
  return TRY(LocateDevicePath(uefi::UsbIo::Id, TRY(DevicePathView::OfHandle(fileSystem)))).Device;
}

}  // namespace

Result<List<Handle>> FindUsbFileSystems(DevicePathView shortForm) {
  const PathNode node = shortForm.FirstNode();
  if (!node.As<uefi::UsbClassPathNode>() && !node.As<uefi::UsbWwidPathNode>()) return List<Handle>{};
  auto fileSystems = TRY(LocateHandles(uefi::SimpleFileSystem::Id));
  fileSystems.RemoveIf([node](Handle fileSystem) {
    const auto device = UsbDeviceOf(fileSystem);
    return !device || !Matches(*device, node);
  });
  return fileSystems;
}

}  // namespace tavrel
