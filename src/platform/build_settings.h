// What a porter sets for the board, through the CMake cache (cmake/settings.cmake).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/setting_values.h"

namespace tavrel {

// Where the chipset maps PCI configuration space into memory.
inline constexpr uint64_t PciExpressBase = TAVREL_PCI_EXPRESS_BASE;

// The first port of the ACPI power-management block.
inline constexpr uint16_t AcpiIoBase = TAVREL_ACPI_IO_BASE;

// The firmware's maker, as the ACPI tables that we publish name it: up to eight characters, and four.
inline constexpr std::string_view AcpiOemTableId = TAVREL_ACPI_OEM_TABLE_ID;
inline constexpr std::string_view AcpiCreatorId = TAVREL_ACPI_CREATOR_ID;

// Of the password encoding. Stored passwords stay valid only as long as it is the same.
inline constexpr uint16_t PasswordMultiplier = TAVREL_PASSWORD_MULTIPLIER;

}  // namespace tavrel
