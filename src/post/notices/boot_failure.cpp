#include "post/notices/boot_failure.h"

#include "base/protocol.h"
#include "core/post_state.h"
#include "post/notices/notice.h"
#include "post/screen/messages.h"
#include "protocols/boot_failure_info.h"
#include "protocols/setup_variable.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

bool AreClocksUntuned(const SetupVariable& setup) {
  return setup.ManualCpuRatio == Toggle::Disabled && setup.CpuRatio == 0 && setup.CacheRatio == 0 &&
         setup.BaseClock == 0 && setup.BaseClockSpread == SpreadSpectrum::Auto &&
         setup.BaseClockRange == BaseClockRange::Auto;
}

bool IsMemoryUntuned(const SetupVariable& setup) {
  return setup.DramRatio == 0 && setup.DramReferenceClock == DramReferenceClock::Auto &&
         SameBytes(BytesOf(setup.Timings), BytesOf(DramTimings{})) && setup.DramVoltage == 0 &&
         setup.DramActivateVoltage == 0;
}

bool AreVoltagesUntuned(const SetupVariable& setup) {
  return setup.CoreVoltageMode == VoltageMode::Auto && setup.CoreVoltage == 0 &&
         setup.CacheVoltageMode == VoltageMode::Auto && setup.CacheVoltage == 0 && setup.AgentVoltageOffset == 0 &&
         setup.LoadLineLevel == 0 && setup.ExtendedVoltages == Toggle::Disabled && setup.CpuInputVoltage == 0 &&
         setup.CpuIoVoltage == 0 && setup.ChipsetVoltage == 0 && setup.ChipsetPllVoltage == 0;
}

bool IsTuned() {
  const auto setup = GetVariable<SetupVariable>(SetupVariableName);
  return setup && !(AreClocksUntuned(*setup) && IsMemoryUntuned(*setup) && AreVoltagesUntuned(*setup));
}

}  // namespace

void ShowBootFailureNotice() {
  auto* failure = LocateProtocol<BootFailureInfoProtocol>();
  if (failure == nullptr || !IsTuned()) return;
  failure->RunsUntuned = 0;
  if ((failure->FailedBoots == 0 && failure->Recovery == 0) || failure->NoticeAllowed == 0) return;
  BeginNotice();
  DisplayPostMessage(ConsoleString(Str::BootFailedBefore));
  if (RunNoticeCountdown({Str::BootContinuesIn, Str::BootContinuesNow, Str::BootContinuesInTenSeconds})) {
    failure->SetupRequested = 1;
  }
}

void EnterSetupOnBootFailureRequest() {
  const auto* failure = LocateProtocol<BootFailureInfoProtocol>();
  if (failure != nullptr && failure->SetupRequested != 0) gEnterSetup = true;
}

}  // namespace tavrel
