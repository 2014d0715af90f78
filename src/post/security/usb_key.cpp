#include "post/security/usb_key.h"

#include "base/protocol.h"
#include "base/usb.h"
#include "base/variable.h"
#include "protocols/usb_key_list.h"

namespace tavrel {
namespace {

Result<bool> IsListed(ByteSpan list, Handle handle) {
  auto* usb = TRY(RequireProtocol<uefi::UsbIo>(handle));
  uefi::UsbDeviceDescriptor device{};
  TRY(usb->GetDeviceDescriptor(usb, &device));
  const String serial = TRY(ReadUsbString(*usb, device.SerialNumberString));
  return IsListedUsbKey(list, {device.VendorId, device.ProductId, serial});
}

}  // namespace

bool IsListedUsbKey(ByteSpan list, const UsbIdentity& device) {
  const ByteSpan serial = BytesOfAll(device.SerialNumber);
  for (ByteReader in{list}; const auto record = in.Read<UsbKeyRecord>();) {
    if (record->DescriptorLength < UsbKeyRecord::DescriptorHeaderSize) break;
    const auto text = in.Bytes(record->DescriptorLength - UsbKeyRecord::DescriptorHeaderSize);
    if (!text) break;
    // Without a character to compare, any device of that make would do.
    if (text->size() < sizeof(char16_t) || text->size() > serial.size()) continue;
    if (record->VendorId == device.VendorId && record->ProductId == device.ProductId &&
        SameBytes(*text, serial.first(text->size())))
      return true;
  }
  return false;
}

bool IsRegisteredUsbKeyPresent() {
  const auto list = GetVariableAlloc({UsbKeyListName, BoardVendorVariableGuid});
  return list && std::ranges::any_of(LocateHandles(uefi::UsbIo::Id).ValueOr({}),
                                     [&](Handle device) { return IsListed(*list, device).ValueOr(false); });
}

}  // namespace tavrel
