#include "refboard/forms/tuning.h"

#include "refboard/forms/layouts.h"
#include "refboard/log.h"

namespace tavrel::refboard {
namespace {

constexpr uint8_t Automatic = 0;
constexpr uint16_t LowestBaseClock = 960;

struct Preset {
  TuningPreset Name;
  uint8_t CpuRatio;
  uint16_t CoreVoltage;
  uint16_t PowerLimit;
};

// Loading the defaults chooses Stock, so its row agrees with them.
constexpr Preset Presets[] = {
    {TuningPreset::Stock, Automatic, Automatic, 125},
    {TuningPreset::Quiet, Automatic, Automatic, 65},
    {TuningPreset::Fast, 44, Automatic, 180},
    {TuningPreset::Extreme, 50, 1350, 250},
};

Status EditSetup(size_t offset, const auto& value) {
  return EditWorkingCopy(SetupVariableName, offset, BytesOf(value));
}

Status EditSetupFor(const Preset& preset) {
  const Toggle manualRatio = preset.CpuRatio != Automatic ? Toggle::Enabled : Toggle::Disabled;
  const VoltageMode voltageMode = preset.CoreVoltage != Automatic ? VoltageMode::Adaptive : VoltageMode::Auto;
  TRY(EditSetup(offsetof(SetupVariable, ManualCpuRatio), manualRatio));
  TRY(EditSetup(offsetof(SetupVariable, CpuRatio), preset.CpuRatio));
  TRY(EditSetup(offsetof(SetupVariable, CoreVoltageMode), voltageMode));
  TRY(EditSetup(offsetof(SetupVariable, CoreVoltage), preset.CoreVoltage));
  return EditSetup(offsetof(SetupVariable, Board) + offsetof(BoardOptions, PowerLimit), preset.PowerLimit);
}

}  // namespace

Status ApplyTuningPreset(const QuestionCall& call) {
  const auto chosen = TRY(call.ValueAs<TuningPreset>());
  const Preset* preset = FindIf(Presets, [chosen](const Preset& candidate) { return candidate.Name == chosen; });
  if (preset == nullptr) return Status::InvalidParameter;
  const Status status = EditSetupFor(*preset);
  Log("tuning preset %d applied: %r", chosen, status);
  return status;
}

Status CheckBaseClock(const QuestionCall& call) {
  const auto clock = TRY(call.ValueAs<uint16_t>());
  return clock == Automatic || clock >= LowestBaseClock ? Status::Success : Status::InvalidParameter;
}

}  // namespace tavrel::refboard
