#include "refboard/forms/sensors.h"

#include "base/format.h"
#include "refboard/form_ids.h"
#include "refboard/forms/forms.h"
#include "refboard/forms/stores.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr int UsualCpuTemperature = 42;
constexpr int BoardTemperature = 33;
constexpr int SupplyMillivolts = 12'096;

// Readings wander a little, but the same way in every run.
constexpr int Ripple[] = {0, 1, 2, 1, 0, -1};
size_t gPolls;

int FanSpeed(FanMode mode, int fullSpeed) {
  switch (mode) {
    case FanMode::Silent: return fullSpeed * 30 / 100;
    case FanMode::Performance: return fullSpeed * 75 / 100;
    case FanMode::FullSpeed: return fullSpeed;
    default: return fullSpeed * 65 / 100;
  }
}

Status Show(StringId id, StringView format, const auto&... arguments) {
  return SetValueText(id, TRY(Format(format, arguments...)));
}

Status ShowFans(const SetupVariable& setup, int ripple) {
  constexpr int CpuFanFullSpeed = 2000;
  constexpr int ChassisFanFullSpeed = 1400;
  TRY(Show(ValueText::CpuFanSpeed, u"%d RPM", FanSpeed(setup.CpuFan1.Mode, CpuFanFullSpeed) + 12 * ripple));
  TRY(Show(ValueText::ChassisFan1Speed, u"%d RPM", FanSpeed(setup.ChassisFan1.Mode, ChassisFanFullSpeed) + 5 * ripple));
  return Show(ValueText::ChassisFan2Speed, u"%d RPM",
              FanSpeed(setup.ChassisFan2.Mode, ChassisFanFullSpeed) - 4 * ripple);
}

ThermalState JudgeTemperature(int temperature, const BoardOptions& options) {
  if (temperature >= options.ShutdownTemperature) return ThermalState::Critical;
  return temperature >= options.WarningTemperature ? ThermalState::Warm : ThermalState::Normal;
}

}  // namespace

Status PollSensors(const QuestionCall&) {
  const SetupVariable setup = TRY(ReadSetup());
  const int ripple = Ripple[gPolls++ % std::size(Ripple)];
  const int cpuTemperature = static_cast<int>(ScenarioNumber("sensors.cpu_temperature", UsualCpuTemperature)) + ripple;
  const int supply = SupplyMillivolts - 8 * ripple;

  TRY(Show(ValueText::CpuTemperature, u"%d °C", cpuTemperature));
  TRY(Show(ValueText::BoardTemperature, u"%d °C", BoardTemperature));
  TRY(Show(ValueText::Supply12V, u"%d.%03d V", supply / 1000, supply % 1000));
  TRY(ShowFans(setup, ripple));
  const Sensors sensors{JudgeTemperature(cpuTemperature, ReadPadded<BoardOptions>(setup.Board))};
  return SetVariable(Stored::Sensors, uefi::VariableAttribute::BootService, BytesOf(sensors));
}

}  // namespace tavrel::refboard
