#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

struct DiskInfo {
  static constexpr Guid Id = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;

  Guid Interface;
  Status (*Inquiry)(DiskInfo* self, void* data, uint32_t* size);
  Status (*Identify)(DiskInfo* self, void* data, uint32_t* size);
  void* SenseData;
  // Under AHCI the channel is the port.
  Status (*WhichIde)(DiskInfo* self, uint32_t* channel, uint32_t* device);
};

}  // namespace tavrel::uefi
