// The ACPI table service. The configuration table has a root pointer, but nothing is behind it.
#pragma once

#include <map>

#include "sim/buffers.h"

namespace tavrel::sim {

// The installed tables, by their keys.
const std::map<size_t, Bytes>& AcpiTables();

void InstallAcpi();

}  // namespace tavrel::sim
