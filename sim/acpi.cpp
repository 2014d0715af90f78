#include "sim/acpi.h"

#include <map>

#include "base/protocol.h"
#include "uefi/acpi.h"

namespace tavrel::sim {
namespace {

struct Acpi {
  std::array<char, uefi::AcpiRootPointerSize> RootPointer{"RSD PTR "};
  std::map<size_t, Bytes> Tables;
  size_t LastKey = 0;
} gAcpi;

Status InstallAcpiTable(uefi::AcpiTable*, const void* table, size_t size, size_t* key) {
  const ByteSpan bytes{static_cast<const uint8_t*>(table), size};
  if (TRY(ReadAt<uefi::AcpiTableHeader>(bytes)).Length != size) return Status::InvalidParameter;
  *key = ++gAcpi.LastKey;
  gAcpi.Tables[*key] = ToBytes(bytes);
  return Status::Success;
}

Status UninstallAcpiTable(uefi::AcpiTable*, size_t key) {
  return gAcpi.Tables.erase(key) != 0 ? Status::Success : Status::NotFound;
}

constexpr uefi::AcpiTable Service{InstallAcpiTable, UninstallAcpiTable};

}  // namespace

std::vector<Bytes> AcpiTables(const std::array<char, 4>& signature) {
  std::vector<Bytes> tables;
  for (const auto& [key, table] : gAcpi.Tables) {
    if (ReadPadded<uefi::AcpiTableHeader>(table).Signature == signature) tables.push_back(table);
  }
  return tables;
}

void InstallAcpi() {
  gAcpi = {};
  gBS->InstallConfigurationTable(&uefi::Acpi2TableGuid, &gAcpi.RootPointer);
  InstallOnNewHandle(Service);
}

}  // namespace tavrel::sim
