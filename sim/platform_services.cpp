/*
 * Keeps what the firmware asks of the small services in gPlatform, where the query functions at
 * the end read it back. InstallPlatformServices clears that record and then fills in the service
 * tables, so each installation starts afresh.
 */
#include "sim/platform_services.h"

#include <zlib.h>

#include <cstring>

#include "base/protocol.h"
#include "sim/execution.h"
#include "uefi/status_code.h"

namespace tavrel::sim {
namespace {

struct Platform {
  std::optional<uefi::ResetType> Reset;
  size_t Watchdog = 0;
  uint64_t MonotonicCount = 0;
  std::vector<ReportedCode> Codes;
  std::vector<uefi::ConfigurationTableEntry> Tables;
} gPlatform;

void ResetSystem(uefi::ResetType type, Status, size_t, const void*) {
  // Recorded first, so that RequestedReset can answer once the run has ended.
  gPlatform.Reset = type;
  EndExecution(State::Reset);
}

Status SetWatchdogTimer(size_t seconds, uint64_t, size_t, const char16_t*) {
  gPlatform.Watchdog = seconds;
  return Status::Success;
}

Status GetNextMonotonicCount(uint64_t* count) {
  if (count == nullptr) return Status::InvalidParameter;
  *count = gPlatform.MonotonicCount++;
  return Status::Success;
}

Status ReportStatusCode(uint32_t type, uint32_t value, uint32_t, const Guid*, const uefi::StatusCodeData*) {
  gPlatform.Codes.push_back({type, value});
  return Status::Success;
}

Status InstallConfigurationTable(const Guid* guid, void* table) {
  if (guid == nullptr) return Status::InvalidParameter;
  // Erasing first makes a second installation under the same GUID a replacement. A null table only
  // removes, and gives NotFound when there was nothing to remove.
  const size_t removed = std::erase_if(gPlatform.Tables, [&](const auto& it) { return it.VendorGuid == *guid; });
  if (table != nullptr) gPlatform.Tables.push_back({*guid, table});
  // Set anew each time, because a change to the vector can move its storage.
  gST->ConfigurationTable = gPlatform.Tables.data();
  gST->ConfigurationTableCount = gPlatform.Tables.size();
  return table != nullptr || removed != 0 ? Status::Success : Status::NotFound;
}

// The ordinary CRC-32 of zlib: the nine characters 123456789 give 0xCBF43926. The result is
// written after the sum is done, so it may go into a field of the data itself.
Status CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
  if (data == nullptr || size == 0 || crc == nullptr) return Status::InvalidParameter;
  *crc = crc32_z(0, static_cast<const Bytef*>(data), size);
  return Status::Success;
}

const uefi::StatusCode gStatusCode{ReportStatusCode};

}  // namespace

std::optional<uefi::ResetType> RequestedReset() { return gPlatform.Reset; }
size_t WatchdogSeconds() { return gPlatform.Watchdog; }
const std::vector<ReportedCode>& ReportedStatusCodes() { return gPlatform.Codes; }

void InstallPlatformServices(uefi::SystemTable& table) {
  gPlatform = {};
  table.Runtime->ResetSystem = ResetSystem;
  table.Boot->SetWatchdogTimer = SetWatchdogTimer;
  table.Boot->GetNextMonotonicCount = GetNextMonotonicCount;
  table.Boot->InstallConfigurationTable = InstallConfigurationTable;
  table.Boot->CalculateCrc32 = CalculateCrc32;
  // A move rather than a copy, since the two ranges of CopyMem may overlap.
  table.Boot->CopyMem = [](void* to, const void* from, size_t size) { std::memmove(to, from, size); };
  table.Boot->SetMem = [](void* to, size_t size, uint8_t value) { std::memset(to, value, size); };
  InstallOnNewHandle(gStatusCode);
}

}  // namespace tavrel::sim
