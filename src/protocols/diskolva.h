// Diskolva lets the operating system switch idle drives off. Tavrel finds out which drives hang on the switch.
#pragma once

#include "base/variable.h"
#include "protocols/board_variables.h"

namespace tavrel {

// One byte of any value: asks for a detection during the next POST.
inline constexpr VariableName DiskolvaRequestName{u"DiskolvaInit", BoardVendorVariableGuid};
// DiskolvaDrives
inline constexpr VariableName DiskolvaDataName{u"DiskolvaData", BoardVendorVariableGuid};
// Two bytes, of which the first is not 0 while the user wants the feature.
inline constexpr VariableName DiskolvaSettingsName{u"DiskolvaSetupData", BoardVendorVariableGuid};
using DiskolvaSettings = std::array<uint8_t, 2>;

// All zero when unused. The address is the one in AHCI mode.
struct [[gnu::packed]] DiskolvaDrive {
  uint8_t Bus;
  uint8_t Device;
  uint8_t Function;
  uint8_t Port;
  uint16_t ControllerClass;
  std::array<char, 24> PortName;
  std::array<char, 41> Model;
};
using DiskolvaDrives = std::array<DiskolvaDrive, 2>;
static_assert(sizeof(DiskolvaDrives) == 142);

// The board installs it, and each detection fills it.
struct DiskolvaDataProtocol {
  static constexpr Guid Id = "9EA4D5F5-4E78-4436-A8F7-F0B7B46C5EB8"_guid;

  uint8_t Valid;
  DiskolvaDrives Drives;
};
static_assert(sizeof(DiskolvaDataProtocol) == 143);

// The board maker's ACPI table is a run of records. Each begins with a type byte and its own length, which is one byte
// for the types below FirstLongRecordType and four for the others.
inline constexpr std::array<char, 4> BoardTableSignature{'K', 'W', 'B', 'T'};
inline constexpr uint8_t FirstLongRecordType = 16;

struct [[gnu::packed]] DiskolvaAcpiRecord {
  static constexpr uint8_t OwnType = 20;

  // Writes all that is the same at each detection. What follows a text in its field stays.
  constexpr void DescribeSwitch() {
    std::ranges::copy(std::string_view{"SATA_PWR_1"}, Signal.begin());
    std::ranges::copy(std::string_view{"SIO GPIO10=High"}, HighLevel.begin());
    std::ranges::copy(std::string_view{"SIO GPIO10=Low"}, LowLevel.begin());
    DriveCount = std::tuple_size_v<DiskolvaDrives>;
  }

  uint8_t Type = OwnType;
  uint32_t Length = sizeof(DiskolvaAcpiRecord);
  uint8_t Active = 0;
  std::array<char, 16> Signal{};
  std::array<char, 32> HighLevel{};
  std::array<char, 32> LowLevel{};
  uint8_t DriveCount = 0;
  DiskolvaDrives Drives{};
};
static_assert(sizeof(DiskolvaAcpiRecord) == 229);

}  // namespace tavrel
