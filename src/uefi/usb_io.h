#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

struct UsbDeviceDescriptor {
  uint8_t Length;
  uint8_t DescriptorType;
  uint16_t UsbVersion;
  uint8_t Class;
  uint8_t Subclass;
  uint8_t Protocol;
  uint8_t MaxPacketSize;
  uint16_t VendorId;
  uint16_t ProductId;
  uint16_t DeviceVersion;
  // Indexes of strings; 0 for none.
  uint8_t ManufacturerString;
  uint8_t ProductString;
  uint8_t SerialNumberString;
  uint8_t ConfigurationCount;
};
static_assert(sizeof(UsbDeviceDescriptor) == 18);

struct UsbInterfaceDescriptor {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t Number;
  uint8_t AlternateSetting;
  uint8_t EndpointCount;
  uint8_t Class;
  uint8_t Subclass;
  uint8_t Protocol;
  uint8_t NameString;
};
static_assert(sizeof(UsbInterfaceDescriptor) == 9);

// Gets what an interrupt endpoint has sent. `result` is 0 unless the transfer failed.
using UsbTransferCallback = Status (*)(void* data, size_t size, void* context, uint32_t result);

// One interface of a device.
struct UsbIo {
  static constexpr Guid Id = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

  void* ControlTransfer;
  void* BulkTransfer;
  // Starts or stops polling an endpoint, every `interval` milliseconds.
  Status (*AsyncInterruptTransfer)(UsbIo* self, uint8_t endpoint, bool start, size_t interval, size_t size,
                                   UsbTransferCallback callback, void* context);
  void* SyncInterruptTransfer;
  void* IsochronousTransfer;
  void* AsyncIsochronousTransfer;
  Status (*GetDeviceDescriptor)(UsbIo* self, UsbDeviceDescriptor* descriptor);
  void* GetConfigDescriptor;
  Status (*GetInterfaceDescriptor)(UsbIo* self, UsbInterfaceDescriptor* descriptor);
  void* GetEndpointDescriptor;
  // `text` receives a pool block.
  Status (*GetStringDescriptor)(UsbIo* self, uint16_t language, uint8_t index, char16_t** text);
  // The table stays the driver's; its size is in bytes.
  Status (*GetSupportedLanguages)(UsbIo* self, const uint16_t** languages, uint16_t* size);
  void* PortReset;
};
static_assert(sizeof(UsbIo) == 13 * sizeof(void*));

}  // namespace tavrel::uefi
