#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// The configuration table's entries for the root pointer.
inline constexpr Guid Acpi1TableGuid = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr Guid Acpi2TableGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
inline constexpr size_t AcpiRootPointerSize = 36;

struct AcpiTableHeader {
  std::array<char, 4> Signature;
  uint32_t Length;
  uint8_t Revision;
  // Makes the bytes of the whole table sum to zero.
  uint8_t Checksum;
  std::array<char, 6> OemId;
  std::array<char, 8> OemTableId;
  uint32_t OemRevision;
  std::array<char, 4> CreatorId;
  uint32_t CreatorRevision;
};
static_assert(sizeof(AcpiTableHeader) == 36);

// Tells the operating system which logo the firmware has drawn, and where.
struct BootGraphicsTable {
  static constexpr std::array<char, 4> Signature{'B', 'G', 'R', 'T'};

  AcpiTableHeader Header;
  uint16_t Version;
  uint8_t Displayed;
  // 0: a BMP file.
  uint8_t ImageType;
  const uint8_t* Image;
  uint32_t ImageX;
  uint32_t ImageY;
};
static_assert(sizeof(BootGraphicsTable) == 56);

struct AcpiTable {
  static constexpr Guid Id = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  // The firmware publishes a copy.
  Status (*InstallAcpiTable)(AcpiTable* self, const void* table, size_t size, size_t* key);
  Status (*UninstallAcpiTable)(AcpiTable* self, size_t key);
};

// As far as it lists the installed tables.
struct AcpiTableList {
  static constexpr Guid Id = "EB97088E-CFDF-49C6-BE4B-D906A5B20E86"_guid;

  uint32_t AcpiVersion;
  Status (*GetAcpiTable)(size_t index, const AcpiTableHeader** table, uint32_t* version, size_t* key);
};

}  // namespace tavrel::uefi
