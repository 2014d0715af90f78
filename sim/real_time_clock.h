// The calendar clock. It starts at 10:30:00 on Saturday, 14 March 2026, and runs with virtual time.
#pragma once

#include "sim/archive.h"
#include "uefi/runtime_services.h"

namespace tavrel::sim {

void TransferRealTimeClock(Archive& archive);

void InstallRealTimeClock(uefi::RuntimeServices& services);

}  // namespace tavrel::sim
