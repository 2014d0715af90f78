/*
 * Builds an ACPI table from a revision record and the Diskolva record, and lets clients of the
 * ACPI support protocol read and replace it. The first table and later changes both go through
 * Install, which keeps gTable and gInstalledKey in step with the firmware's table service. The
 * protocol is installed last, so its clients find a filled table.
 */
#include "refboard/acpi/board_table.h"

#include "base/byte_sum.h"
#include "base/protocol.h"
#include "uefi/acpi.h"
#include "uefi/acpi_support.h"

namespace tavrel::refboard {
namespace {

struct RevisionRecord {
  // Length counts the whole record with these two leading bytes: 1 + 1 + 4 = 6.
  uint8_t Type = 1;
  uint8_t Length = sizeof(RevisionRecord);
  std::array<char, 4> Revision{'1', '.', '0', '2'};
};

struct [[gnu::packed]] BoardTable {
  uefi::AcpiTableHeader Header{.Signature = BoardTableSignature,
                               .Length = sizeof(BoardTable),
                               .Revision = 1,
                               .OemId = {'T', 'A', 'V', 'R', 'E', 'L'},
                               .OemTableId = {'R', 'E', 'F', 'B', 'O', 'A', 'R', 'D'}};
  RevisionRecord Revision;
  DiskolvaAcpiRecord Diskolva;
};

// The only table that this board shows through the protocol. The firmware's table service has a copy.
constexpr size_t TableHandle = 1;
constinit BoardTable gTable;
std::optional<size_t> gInstalledKey;

Status Install(BoardTable table) {
  auto* service = TRY(RequireProtocol<uefi::AcpiTable>());
  // Makes all bytes of the table sum to 0 modulo 256, whatever checksum it came with. With an old
  // checksum of 0x10 and a sum of 0x34, the new one is 0xDC.
  table.Header.Checksum -= SumOfBytes(BytesOf(table));
  size_t key = 0;
  TRY(service->InstallAcpiTable(service, &table, sizeof(table), &key));
  // The old table goes only once the new one is in. If installing fails, the old table, its key
  // and gTable all stay as they were.
  if (const auto older = std::exchange(gInstalledKey, key)) service->UninstallAcpiTable(service, *older);
  gTable = table;
  return Status::Success;
}

Status GetAcpiTable(uefi::AcpiSupport*, int64_t index, void** table, uint32_t* versions, size_t* handle) {
  // There is one table, so index 1 already ends an enumeration. The caller gets a copy of its own
  // and has to free it.
  if (index != 0) return Status::NotFound;
  *table = TRY(Make<BoardTable>(gTable)).release();
  *versions = uefi::AcpiSupport::AllVersions;
  *handle = TableHandle;
  return Status::Success;
}

Status SetAcpiTable(uefi::AcpiSupport*, const void* table, bool, uint32_t, size_t* handle) {
  const auto* changed = static_cast<const BoardTable*>(table);
  // gTable has a fixed layout, so only a replacement of the same length is taken. A null table is
  // refused, so the table can't be removed this way.
  if (changed == nullptr || *handle != TableHandle || changed->Header.Length != sizeof(BoardTable))
    return Status::Unsupported;
  return Install(*changed);
}

// Each change is published at once.
Status PublishTables(uefi::AcpiSupport*, uint32_t) { return Status::Success; }

constexpr uefi::AcpiSupport Support{GetAcpiTable, SetAcpiTable, PublishTables};

}  // namespace

Status PublishBoardTable(const DiskolvaAcpiRecord& diskolva) {
  TRY(Install({.Diskolva = diskolva}));
  return InstallOnNewHandle(Support);
}

}  // namespace tavrel::refboard
