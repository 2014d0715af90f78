// What the platform's USB driver knows of the attached devices.
#pragma once

#include "uefi/types.h"

namespace tavrel {

enum class UsbDeviceType : uint8_t { Keyboard = 1, Mouse, Hub, MassStorage, Security, Other };

struct UsbDeviceRecord {
  static constexpr uint8_t InUse = 1 << 1;

  uint8_t Flags;
  std::array<uint8_t, 3> Private1;
  UsbDeviceType Type;
  uint8_t Private2;
  uint16_t VendorId;
  std::array<uint8_t, 2> Private3;
  uint8_t Address;
  uint8_t Controller;
  int8_t ParentAddress;  // Negative on a port of the root hub.
  uint8_t Port;
  std::array<uint8_t, 138> Private4;
  std::array<char, 160> Product;  // As the device gave it: it need not be terminated.
  UsbDeviceType Protocol;         // Tells a keyboard from a mouse.
  std::array<uint8_t, 87> Private5;
};
static_assert(offsetof(UsbDeviceRecord, Product) == 152 && sizeof(UsbDeviceRecord) == 400);

struct UsbControllerRecord {
  uint8_t Number;
  std::array<uint8_t, 33> Private;
  uint16_t Location;  // Bus, device and function in 8, 5 and 3 bits.
};
static_assert(offsetof(UsbControllerRecord, Location) == 34);

struct UsbCoreData {
  std::array<uint8_t, 1952> Private1;
  std::array<UsbDeviceRecord, 50> Devices;
  const UsbControllerRecord* const* Controllers;
  uint8_t Private2;
  uint8_t ControllerCount;
};
static_assert(offsetof(UsbCoreData, Controllers) == 21952 && offsetof(UsbCoreData, ControllerCount) == 21961);

struct UsbCoreDataProtocol {
  static constexpr Guid Id = "2AD8E2D2-2E91-4CD1-95F5-E78FE5EBE316"_guid;

  void* Private;
  const UsbCoreData* Data;
};

}  // namespace tavrel
