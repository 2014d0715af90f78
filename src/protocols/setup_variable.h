// The board's main settings. The driver reads and writes the named fields; what is reserved is the board's to use.
// The operating system can write the variable too, so an enumeration may hold any value.
#pragma once

#include "base/variable.h"

namespace tavrel {

inline constexpr Guid SetupVariableGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
inline constexpr VariableName SetupVariableName{u"Setup", SetupVariableGuid};

enum class Toggle : uint8_t { Disabled, Enabled };

enum class PasswordCheck : uint8_t { Never, SetupOnly, EveryBoot };

// The tab that setup opens on.
enum class StartPage : uint8_t { Main, Tuning, Advanced, Tools, Monitor, Boot, Security, Exit, Favorites };

enum class FanMode : uint8_t { Customize, Silent, Standard, Performance, FullSpeed };
enum class FanSource : uint8_t { Cpu, Mainboard };

struct FanCurve {
  std::array<uint8_t, 5> Temperatures;  // In degrees Celsius; from the last one on, the fan runs at full speed.
  std::array<uint8_t, 4> Duties;        // In percent.
};

struct CpuFanSettings {
  FanMode Mode;
  FanCurve Custom;
};

struct FanSettings {
  FanMode Mode;
  FanSource Source;
  FanCurve Custom;
};

enum class DramReferenceClock : uint8_t { Mhz100, Mhz133, Auto };
enum class VoltageMode : uint8_t { Adaptive, Fixed, Auto };
enum class SpreadSpectrum : uint8_t { Disabled, Minimal, Auto, Low, Medium, High };
enum class BaseClockRange : uint8_t { Mhz100, Mhz125, Mhz167, Mhz250, Auto };

// In memory clocks; 0 leaves a timing to the memory training.
struct [[gnu::packed]] DramTimings {
  uint8_t CasLatency;
  uint8_t RasToCasDelay;
  uint8_t RowPrecharge;
  uint8_t RasActiveTime;
  uint8_t CommandRate;
  uint16_t RefreshCycleTime;
  uint8_t RasToRasDelay;
  uint8_t RasToRasDelayLong;
  uint8_t WriteRecovery;
  uint8_t WriteToReadDelay;
  uint8_t ReadToPrecharge;
  uint8_t FourActivateWindow;
  std::array<uint8_t, 6> Secondary;
  uint8_t CasToCasDelayLong;
  std::array<uint8_t, 10> Turnaround;
};

// Voltages are in millivolts. For them, as for ratios and clocks, 0 means automatic.
struct [[gnu::packed, gnu::aligned(2)]] SetupVariable {
  std::array<uint8_t, 18> Reserved0;
  CpuFanSettings CpuFan1;                 // 18
  FanSettings CpuFan2;                    // 28
  FanSettings ChassisFan1;                // 39
  FanSettings ChassisFan2;                // 50
  std::array<uint8_t, 57> Board;          // 61: reserved
  std::array<uint8_t, 12> BoardDefaults;  // 118: taken from the board's defaults block when defaults are loaded
  std::array<uint8_t, 12> Reserved130;
  uint8_t DramRatio;                              // 142: the chipset's code of the memory frequency
  tavrel::DramReferenceClock DramReferenceClock;  // 143
  DramTimings Timings;                            // 144
  VoltageMode CoreVoltageMode;                    // 174
  std::array<uint8_t, 4> Reserved175;
  uint16_t CoreVoltage;          // 179
  VoltageMode CacheVoltageMode;  // 181
  std::array<uint8_t, 4> Reserved182;
  uint16_t CacheVoltage;  // 186
  Toggle Multithreading;  // 188
  uint8_t ActiveCores;    // 189
  std::array<uint8_t, 2> Reserved190;
  Toggle Virtualization;  // 192
  std::array<uint8_t, 4> Reserved193;
  int16_t AgentVoltageOffset;  // 197
  Toggle ManualCpuRatio;       // 199
  uint8_t TuningPreset;        // 200
  std::array<uint8_t, 18> Reserved201;
  uint8_t CpuRatio;    // 219
  uint8_t CacheRatio;  // 220
  std::array<uint8_t, 4> Reserved221;
  uint8_t LoadLineLevel;    // 225
  Toggle TrustedExecution;  // 226
  Toggle IoVirtualization;  // 227
  Toggle MemoryProfile;     // 228: the timings come from the modules' own profile
  std::array<uint8_t, 9> Reserved229;
  Toggle FullHdSetup;          // 238: look for a console mode that is 1920 pixels wide
  Toggle BootPicker;           // 239
  Toggle BootPickerCountdown;  // 240
  uint8_t BootPickerSeconds;   // 241
  std::array<uint8_t, 5> Reserved242;
  tavrel::PasswordCheck PasswordCheck;  // 247
  tavrel::StartPage StartPage;          // 248
  Toggle ExtendedVoltages;              // 249
  std::array<uint8_t, 4> Reserved250;
  uint16_t CpuInputVoltage;      // 254
  uint16_t CpuIoVoltage;         // 256
  uint16_t ChipsetVoltage;       // 258
  uint16_t ChipsetPllVoltage;    // 260
  uint16_t DramActivateVoltage;  // 262
  uint16_t DramVoltage;          // 264
  std::array<uint8_t, 8> Reserved266;
  uint16_t BaseClock;                     // 274: in tenths of a megahertz
  SpreadSpectrum BaseClockSpread;         // 276
  SpreadSpectrum PcieClockSpread;         // 277
  tavrel::BaseClockRange BaseClockRange;  // 278
  Toggle WakeOnKeyboard;                  // 279
  Toggle WakeOnPcie;                      // 280
  Toggle WakeOnRing;                      // 281
  std::array<uint8_t, 4> Reserved282;
  Toggle CaseOpenWarning;  // 286
  uint8_t Reserved287;
};
static_assert(sizeof(SetupVariable) == 288);

}  // namespace tavrel
