// The small services: reset, watchdog, status codes, configuration tables and checksums.
#pragma once

#include <optional>
#include <vector>

#include "uefi/system_table.h"

namespace tavrel::sim {

// What ResetSystem was asked for, once it has been called.
std::optional<uefi::ResetType> RequestedReset();

// As last set; 0 when the watchdog is off. It never bites.
size_t WatchdogSeconds();

struct ReportedCode {
  uint32_t Type;
  uint32_t Value;

  bool operator==(const ReportedCode&) const = default;
};
const std::vector<ReportedCode>& ReportedStatusCodes();

void InstallPlatformServices(uefi::SystemTable& table);

}  // namespace tavrel::sim
