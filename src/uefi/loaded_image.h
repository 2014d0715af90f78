#pragma once

#include "uefi/system_table.h"

namespace tavrel::uefi {

// The image's whole device path; the interface is a DevicePathNode.
inline constexpr Guid LoadedImageDevicePathGuid = "BC62157E-3E33-4FEC-9920-2D3B36D750DF"_guid;

struct LoadedImage {
  static constexpr Guid Id = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

  uint32_t Revision;
  Handle ParentHandle;
  uefi::SystemTable* SystemTable;
  Handle DeviceHandle;
  const DevicePathNode* FilePath;  // what follows the device's own path
  void* Reserved;
  uint32_t LoadOptionsSize;
  const void* LoadOptions;
  void* ImageBase;
  uint64_t ImageSize;
  MemoryType ImageCodeType;
  MemoryType ImageDataType;
  Status (*Unload)(Handle image);
};
static_assert(sizeof(LoadedImage) == 96);

}  // namespace tavrel::uefi
