// Stands in for the chips where there are none. Only the driver's forwarded build looks for it; a real board does not
// supply it.
#pragma once

#include "uefi/types.h"

namespace tavrel {

enum class AddressSpace : uint32_t { Port, Memory };

// One access of 1, 2 or 4 bytes.
struct HardwareAccess {
  AddressSpace Space;
  uint32_t Size;
  uint64_t Address;
};

struct ForwardedHardwareProtocol {
  static constexpr Guid Id = "5C0D7E3A-91B4-4F6E-8A27-D3E16B48C905"_guid;

  uint32_t (*Read)(const HardwareAccess* access);
  void (*Write)(const HardwareAccess* access, uint32_t value);
};

}  // namespace tavrel
