// The legacy BIOS's table of the devices that it can boot.
#pragma once

#include "base/device_path.h"
#include "uefi/legacy_bios.h"

namespace tavrel {

// Both arrays stay the BIOS's.
struct BbsTable {
  std::span<uefi::BbsEntry> Entries;
  std::span<const uefi::HddInfo> Channels;

  // Null beyond the table: indexes come from a variable that anybody can write.
  uefi::BbsEntry* At(size_t index) const { return index < Entries.size() ? &Entries[index] : nullptr; }
  Result<DevicePathView> PathOf(size_t index) const;
};

// Status::NotFound on a board without a legacy BIOS.
Result<BbsTable> GetBbsTable();

}  // namespace tavrel
