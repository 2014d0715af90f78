#include "board/memtuna/setup_timings.h"

#include "core/browser/working_copy.h"

namespace tavrel {
namespace {

struct RatioCode {
  uint16_t Megahertz;
  uint8_t Code;
};
constexpr RatioCode RatioCodes[] = {
    {800, 1},    {1000, 2},   {1066, 3},   {1200, 4},   {1333, 5},   {1400, 6},   {1600, 7},
    {1800, 8},   {1866, 9},   {2000, 10},  {2133, 11},  {2200, 12},  {2400, 13},  {2600, 14},
    {2666, 15},  {2800, 16},  {2933, 17},  {3000, 18},  {3200, 19},  {3400, 20},  {3050, 101},
    {3100, 102}, {3150, 103}, {3250, 104}, {3300, 105}, {3350, 106}, {3450, 107}, {3500, 108},
};

// A frequency that no ratio gives by itself is made of a lower ratio and a faster base clock.
struct RaisedClock {
  uint8_t Code;
  uint8_t Ratio;
  uint16_t BaseClock;
};
constexpr RaisedClock RaisedClocks[] = {
    {14, 11, 1220},  {16, 12, 1274},  {17, 13, 1223},  {18, 13, 1250},  {19, 15, 1200},
    {20, 15, 1276},  {101, 13, 1272}, {102, 13, 1293}, {103, 13, 1313}, {104, 15, 1219},
    {105, 15, 1238}, {106, 15, 1257}, {107, 15, 1294}, {108, 15, 1313},
};
// Only a platform that allows this ratio has its base clock raised.
constexpr uint8_t TopRatioCode = 15;
constexpr uint16_t AutomaticBaseClock = 0;

void ApplyFrequency(SetupVariable& setup, uint16_t megahertz, uint8_t highestRatioCode) {
  setup.MemoryProfile = Toggle::Disabled;
  const uint8_t code = DramFrequencyToRatioCode(megahertz);
  if (code == 0) return;
  const auto* raised = FindIf(RaisedClocks, [code](const RaisedClock& clock) { return clock.Code == code; });
  if (raised == nullptr) {
    setup.BaseClock = AutomaticBaseClock;
    if (code <= highestRatioCode) setup.DramRatio = code;
  } else if (highestRatioCode >= TopRatioCode) {
    setup.DramRatio = raised->Ratio;
    setup.BaseClock = raised->BaseClock;
  }
}

void ApplyRow(SetupVariable& setup, MemtunaRow row, uint16_t value, uint8_t highestRatioCode) {
  constexpr int MillivoltsPerUnit = 10;
  const auto within = [value](uint16_t lowest, uint16_t highest) { return std::clamp(value, lowest, highest); };
  switch (row) {
    case MemtunaRow::Frequency: ApplyFrequency(setup, value, highestRatioCode); break;
    case MemtunaRow::Voltage: setup.DramVoltage = value * MillivoltsPerUnit; break;
    case MemtunaRow::CasLatency: setup.Timings.CasLatency = within(4, 31); break;
    case MemtunaRow::RasToCasDelay: setup.Timings.RasToCasDelay = within(5, 31); break;
    case MemtunaRow::RowPrecharge: setup.Timings.RowPrecharge = within(5, 31); break;
    case MemtunaRow::RasActiveTime: setup.Timings.RasActiveTime = within(10, 63); break;
    case MemtunaRow::RefreshCycleTime: setup.Timings.RefreshCycleTime = within(15, 1023); break;
    case MemtunaRow::RasToRasDelay: setup.Timings.RasToRasDelay = within(4, 7); break;
    case MemtunaRow::RasToRasDelayLong: setup.Timings.RasToRasDelayLong = within(4, 7); break;
    case MemtunaRow::FourActivateWindow: setup.Timings.FourActivateWindow = within(10, 63); break;
    case MemtunaRow::CasToCasDelayLong: setup.Timings.CasToCasDelayLong = within(4, 8); break;
  }
}

}  // namespace

uint8_t DramFrequencyToRatioCode(uint16_t megahertz) {
  const auto* known = FindIf(RatioCodes, [megahertz](const RatioCode& ratio) { return ratio.Megahertz == megahertz; });
  return known != nullptr ? known->Code : 0;
}

void ApplyDramTimings(SetupVariable& setup, const TickedTimings& timings, uint8_t highestRatioCode) {
  for (uint8_t row = 0; row < MemtunaRowCount; ++row) {
    if (const auto value = timings[row]) ApplyRow(setup, MemtunaRow{row}, *value, highestRatioCode);
  }
}

Status WriteDramTimingsToSetup(const TickedTimings& timings) {
  const auto platform = GetVariable<NbPlatformData>(NbPlatformDataName).ValueOr({});
  SetupVariable setup{};
  TRY(HiiGetBrowserData(SetupVariableName, MutableBytesOf(setup)));
  ApplyDramTimings(setup, timings, platform.HighestRatioCode);
  return HiiSetBrowserData(SetupVariableName, BytesOf(setup));
}

}  // namespace tavrel
