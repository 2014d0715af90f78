#pragma once

#include "uefi/system_table.h"

namespace tavrel {

// To be called after a change to the system table or one of its service tables.
inline void UpdateChecksum(uefi::TableHeader& table) {
  table.Crc32 = 0;
  uint32_t crc = 0;
  gBS->CalculateCrc32(&table, table.HeaderSize, &crc);
  table.Crc32 = crc;
}

}  // namespace tavrel
