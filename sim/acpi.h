// The ACPI table service. The configuration table has a root pointer, but nothing is behind it.
#pragma once

#include <array>
#include <vector>

#include "sim/buffers.h"

namespace tavrel::sim {

// The installed tables that have this signature.
std::vector<Bytes> AcpiTables(const std::array<char, 4>& signature);

void InstallAcpi();

}  // namespace tavrel::sim
