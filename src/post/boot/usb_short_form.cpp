#include "post/boot/usb_short_form.h"

#include <limits>

#include "base/protocol.h"
#include "base/usb.h"
#include "uefi/simple_file_system.h"

namespace tavrel {
namespace {

bool MatchesWwid(uefi::UsbIo& usb, const uefi::UsbDeviceDescriptor& device, PathNode node) {
  const auto wanted = node.As<uefi::UsbWwidPathNode>();
  if (!wanted || wanted->VendorId != device.VendorId || wanted->ProductId != device.ProductId) return false;
  const auto wantedSerial = StringFromBytes(node.Bytes.subspan(sizeof *wanted));
  const auto serial = ReadUsbString(usb, device.SerialNumberString);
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

bool Matches(Handle fileSystem, PathNode node) {
  auto* usb = FindUsbDeviceOf(fileSystem).ValueOr(nullptr);
  uefi::UsbDeviceDescriptor device{};
  if (usb == nullptr || IsError(usb->GetDeviceDescriptor(usb, &device))) return false;
  return MatchesClass(*usb, device, node) || MatchesWwid(*usb, device, node);
}

}  // namespace

Result<List<Handle>> FindUsbFileSystems(DevicePathView shortForm) {
  const PathNode node = shortForm.FirstNode();
  if (!node.As<uefi::UsbClassPathNode>() && !node.As<uefi::UsbWwidPathNode>()) return List<Handle>{};
  auto fileSystems = TRY(LocateHandles(uefi::SimpleFileSystem::Id));
  fileSystems.RemoveIf([node](Handle fileSystem) { return !Matches(fileSystem, node); });
  return fileSystems;
}

}  // namespace tavrel
