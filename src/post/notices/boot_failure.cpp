#include "post/notices/boot_failure.h"

#include "base/event.h"
#include "base/format.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/hii/text_width.h"
#include "core/post_state.h"
#include "post/notices/notice.h"
#include "post/screen/messages.h"
#include "protocols/boot_failure_info.h"
#include "protocols/setup_variable.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr int CountdownSeconds = 10;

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

// One line that is written over and over. Its texts begin with a carriage return.
class CountdownLine : Pinned {
 public:
  ~CountdownLine() { DisplayPostMessage(u""); }

  void Show(StringView text) {
    DisplayPostMessageAtCursor(text);
    const size_t cells = GetStringCells(text);
    for (size_t leftOver = std::exchange(cells_, cells); leftOver > cells; --leftOver) DisplayPostMessageAtCursor(u" ");
  }

 private:
  size_t cells_ = 0;
};

// Says whether the user has cut it short by asking for setup.
bool RunCountdown() {
  const TplScope lowered{Tpl::Application};
  const auto second = CreateTimerEvent(uefi::TimerType::Periodic, 1s);
  if (!second) return false;
  CountdownLine line;
  line.Show(ConsoleString(Str::BootContinuesInTenSeconds));
  for (int left = CountdownSeconds; left > 0;) {
    if (AsksForSetup(ReadNoticeKey())) return true;
    if (!second->Check()) continue;
    --left;
    line.Show(Format(ConsoleString(left > 0 ? Str::BootContinuesIn : Str::BootContinuesNow), left).ValueOr({}));
  }
  return false;
}

}  // namespace

void ShowBootFailureNotice() {
  auto* failure = LocateProtocol<BootFailureInfoProtocol>();
  if (failure == nullptr || !IsTuned()) return;
  failure->RunsUntuned = 0;
  if ((failure->FailedBoots == 0 && failure->Recovery == 0) || failure->NoticeAllowed == 0) return;
  BeginNotice();
  DisplayPostMessage(ConsoleString(Str::BootFailedBefore));
  if (RunCountdown()) failure->SetupRequested = 1;
}

void EnterSetupOnBootFailureRequest() {
  const auto* failure = LocateProtocol<BootFailureInfoProtocol>();
  if (failure != nullptr && failure->SetupRequested != 0) gEnterSetup = true;
}

}  // namespace tavrel
