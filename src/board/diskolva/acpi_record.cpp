/*
 * Updates one record in an installed ACPI table by way of a copy. The table is found by its
 * signature and the record by walking from head to head; then the changed copy goes back under the
 * handle it came with.
 */
#include "board/diskolva/acpi_record.h"

#include "base/protocol.h"
#include "uefi/acpi.h"
#include "uefi/acpi_support.h"

namespace tavrel {
namespace {

constexpr int TablesSearched = 16;

struct TableCopy {
  Buffer Bytes;
  size_t Handle;
};

Result<TableCopy> FindBoardTable(uefi::AcpiSupport& acpi) {
  for (int index = 0; index < TablesSearched; ++index) {
    void* table = nullptr;
    uint32_t versions = 0;
    size_t handle = 0;
    if (IsError(acpi.GetAcpiTable(&acpi, index, &table, &versions, &handle))) break;
    const auto* header = static_cast<const uefi::AcpiTableHeader*>(table);
    // The buffer takes ownership of the copy, so a table with another signature is released before
    // the next is fetched.
    auto bytes = Buffer::Adopt(static_cast<uint8_t*>(table), header->Length);
    if (header->Signature == BoardTableSignature) return TableCopy{std::move(bytes), handle};
  }
  return Status::NotFound;
}

// A record that is shorter than its own head, or reaches beyond the table, ends the search.
Result<size_t> FindRecordOffset(ByteSpan table) {
  ByteReader in{table};
  TRY(in.Skip(sizeof(uefi::AcpiTableHeader)));
  for (;;) {
    const size_t start = in.Position();
    const uint8_t type = TRY(in.U8());
    // The length counts from the record's first byte, and is one byte or four wide depending on
    // the type.
    const size_t length = type < FirstLongRecordType ? TRY(in.U8()) : TRY(in.U32());
    // Without this, a length of 0 would seek back to `start` and the loop would never end.
    if (start + length < in.Position()) return Truncated;
    TRY(in.Seek(start + length));
    if (type != DiskolvaAcpiRecord::OwnType) continue;
    // A shorter record would let the later write run into its neighbour.
    if (length < sizeof(DiskolvaAcpiRecord)) return Truncated;
    return start;
  }
}

void FillDiskolvaAcpiRecord(const DiskolvaDataProtocol& data, DiskolvaAcpiRecord& record) {
  // A missing settings variable counts as disabled. The record's drives then stay as they were,
  // with Active at 0.
  const bool enabled = GetVariable<DiskolvaSettings>(DiskolvaSettingsName).ValueOr({}).front() != 0;
  record.DescribeSwitch();
  record.Active = enabled ? data.Valid : 0;
  if (enabled) record.Drives = data.Drives;
}

}  // namespace

Status PublishDiskolvaAcpiRecord(const DiskolvaDataProtocol& data) {
  auto* acpi = TRY(RequireProtocol<uefi::AcpiSupport>());
  TableCopy table = TRY(FindBoardTable(*acpi));
  const auto offset = FindRecordOffset(table.Bytes);
  if (!offset) return Status::NotFound;
  auto record = TRY(ReadAt<DiskolvaAcpiRecord>(table.Bytes, *offset));
  FillDiskolvaAcpiRecord(data, record);
  TRY(WriteAt(table.Bytes, *offset, record));
  // `true` has the checksum computed anew, which the changed bytes require.
  return acpi->SetAcpiTable(acpi, table.Bytes.data(), true, uefi::AcpiSupport::AllVersions, &table.Handle);
}

}  // namespace tavrel
