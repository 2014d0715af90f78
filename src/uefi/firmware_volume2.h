#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

enum class FirmwareFileType : uint8_t {
  All = 0x00,
  Raw = 0x01,
  Freeform = 0x02,
  Driver = 0x07,
  Application = 0x09,
  VolumeImage = 0x0B,
  Pad = 0xF0,
};

enum class SectionType : uint8_t {
  All = 0x00,
  Compression = 0x01,
  GuidDefined = 0x02,
  Pe32 = 0x10,
  DxeDependency = 0x13,
  Version = 0x14,
  UserInterface = 0x15,
  VolumeImage = 0x17,
  FreeformSubtypeGuid = 0x18,
  Raw = 0x19,
};

// When `*buffer` is null, the reading functions put a pool block there. A section comes without its common header,
// so a freeform one starts with its subtype GUID.
struct FirmwareVolume2 {
  static constexpr Guid Id = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  Status (*ReadFile)(FirmwareVolume2* self, const Guid* name, void** buffer, size_t* size, FirmwareFileType* type,
                     uint32_t* attributes, uint32_t* authentication);
  Status (*ReadSection)(FirmwareVolume2* self, const Guid* name, SectionType type, size_t instance, void** buffer,
                        size_t* size, uint32_t* authentication);
  void* WriteFile;
  // `key` is KeySize bytes, zeroed to start.
  Status (*GetNextFile)(FirmwareVolume2* self, void* key, FirmwareFileType* type, Guid* name, uint32_t* attributes,
                        size_t* size);
  uint32_t KeySize;
  Handle ParentHandle;
  void* GetInfo;
  void* SetInfo;
};
static_assert(sizeof(FirmwareVolume2) == 80);

}  // namespace tavrel::uefi
