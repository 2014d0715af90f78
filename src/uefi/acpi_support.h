#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

struct AcpiSupport {
  static constexpr Guid Id = "DBFF9D55-89B7-46DA-BDDF-677D3DC0241D"_guid;

  // One bit for each version of ACPI, from 1.0b to 4.0.
  static constexpr uint32_t AllVersions = 0x1E;

  // `table` receives a copy in a pool block.
  Status (*GetAcpiTable)(AcpiSupport* self, int64_t index, void** table, uint32_t* versions, size_t* handle);
  // A copy takes the place of the table that `handle` names.
  Status (*SetAcpiTable)(AcpiSupport* self, const void* table, bool checksum, uint32_t versions, size_t* handle);
  Status (*PublishTables)(AcpiSupport* self, uint32_t versions);
};

}  // namespace tavrel::uefi
