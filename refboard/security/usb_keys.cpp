#include "refboard/security/usb_keys.h"

#include "base/protocol.h"
#include "base/usb.h"
#include "base/variable.h"
#include "protocols/usb_key_list.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr uint8_t MassStorageClass = 8;
constexpr uint8_t StringDescriptorType = 3;

Status AppendKey(Buffer& list, Handle handle) {
  auto* usb = TRY(RequireProtocol<uefi::UsbIo>(handle));
  uefi::UsbDeviceDescriptor device{};
  uefi::UsbInterfaceDescriptor interface{};
  TRY(usb->GetDeviceDescriptor(usb, &device));
  TRY(usb->GetInterfaceDescriptor(usb, &interface));
  const String serial = TRY(ReadUsbString(*usb, device.SerialNumberString));
  if (interface.Class != MassStorageClass || serial.empty()) return Status::Success;

  const ByteSpan text = BytesOfAll(serial.View());
  const auto length = static_cast<uint8_t>(UsbKeyRecord::DescriptorHeaderSize + text.size());
  TRY(list.AppendAll(BytesOf(UsbKeyRecord{device.VendorId, device.ProductId, length, StringDescriptorType})));
  return list.AppendAll(text);
}

}  // namespace

Status RegisterUsbKeys() {
  if (!ScenarioFlag("usb.register_keys")) return Status::Success;
  Buffer list;
  for (const Handle device : LocateHandles(uefi::UsbIo::Id).ValueOr({})) TRY(AppendKey(list, device));
  return SetVariable({UsbKeyListName, BoardVendorVariableGuid}, uefi::VariableAttribute::Persistent, list);
}

}  // namespace tavrel::refboard
