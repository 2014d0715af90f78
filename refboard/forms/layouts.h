// The layouts of the board's own settings. The description's compiler reads this file too (docs/resources.md).
#pragma once

#include "protocols/setup_variable.h"

namespace tavrel::refboard {

enum class TuningPreset : uint8_t { Stock = 0, Quiet = 1, Fast = 2, Extreme = 12 };
enum class DisplayAdapter : uint8_t { GraphicsCard = 1, ProcessorGraphics, ManagementConsole };
enum class SataMode : uint8_t { Ahci, Raid, Ide };
enum class AfterPowerLoss : uint8_t { StayOff, PowerOn, LastState };

// Lies over SetupVariable::Board.
struct [[gnu::packed]] BoardOptions {
  uint16_t PowerLimit;  // In watts.
  uint16_t SerialAddress;
  uint8_t SerialInterrupt;
  Toggle SerialPort;
  Toggle IdleStates;
  Toggle FastTraining;
  Toggle MemoryTest;
  Toggle OnboardAudio;
  Toggle OnboardNetwork;
  std::array<DisplayAdapter, 3> DisplayOrder;
  refboard::SataMode SataMode;
  Toggle SataHotPlug;
  refboard::AfterPowerLoss AfterPowerLoss;
  uint8_t WarningTemperature;
  uint8_t ShutdownTemperature;
  Toggle NumLock;
  Toggle FastBoot;
  Toggle NetworkBoot;
  Toggle AlarmPowerOn;
  uint8_t AlarmDay;  // Of the month; 0 is every day.
  uint8_t AlarmHour;
  uint8_t AlarmMinute;
  uint8_t AlarmSecond;
};

// Lies over UsbSupport::Board.
struct UsbOptions {
  Toggle LegacySupport;
};

struct Ownership {
  std::array<char16_t, 21> AssetTag;
  std::array<char16_t, 21> Contact;
};

struct DiskolvaOptions {
  Toggle PowerSaving;
  uint8_t Reserved;
};

enum class ThermalState : uint8_t { Normal, Warm, Critical };

struct Sensors {
  refboard::ThermalState ThermalState;
};

// What the setup driver does for an entry that is marked with one of these codes.
enum class ExitAction : uint16_t {
  SaveAndExit = 1,
  DiscardAndExit = 2,
  Save = 3,
  Discard = 4,
  LoadDefaults = 5,
  SaveUserDefaults = 6,
  RestoreUserDefaults = 7,
  SaveAndReset = 9,
  DiscardAndReset = 10,
};

}  // namespace tavrel::refboard
