// What a porter sets for the board, through the CMake cache (cmake/settings.cmake).
#pragma once

#include <cstdint>

#include "platform/setting_values.h"

namespace tavrel {

// Where the chipset maps PCI configuration space into memory.
inline constexpr uint64_t PciExpressBase = TAVREL_PCI_EXPRESS_BASE;

// The first port of the ACPI power-management block.
inline constexpr uint16_t AcpiIoBase = TAVREL_ACPI_IO_BASE;

}  // namespace tavrel
