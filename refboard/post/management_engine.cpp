#include "protocols/management_engine.h"

#include "core/base/event.h"
#include "core/base/protocol.h"
#include "protocols/post_signals.h"
#include "refboard/log.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

MeStateDataProtocol gState;
Event gConsoleWatch;
Event gBootWatch;

Status IsPromptSuppressed(uint32_t* suppressed) {
  *suppressed = !ScenarioFlag("engine.setup_key", true);
  return Status::Success;
}

constexpr MebxPromptPolicyProtocol PromptPolicy{.IsPromptSuppressed = IsPromptSuppressed};

// A real engine would show its setup, or call its help desk, before the boot goes on.
void ServeRequests(EventHandle, void*) {
  if (gState.AssistanceRequested) Log("engine: calls for assistance");
  if (gState.MebxRequested) {
    Log("engine: runs its setup");
    SignalEventGroup(ConsoleModeRestoreEventGroup);
  }
  gState.AssistanceRequested = gState.MebxRequested = false;
}

}  // namespace

Status StartManagementEngine() {
  gState.AssistanceAvailable = true;
  gState.MebxRequested = ScenarioFlag("engine.setup_requested");
  const MebxSetup setup{.RemoteAssistance = ScenarioFlag("engine.assistance_key", true)};
  TRY(SetVariable(MebxSetupName, uefi::VariableAttribute::BootService, BytesOf(setup)));
  gConsoleWatch =
      TRY(Event::InGroup(ConsoleInReadyEventGroup, [](EventHandle, void*) { Log("engine: sees the keyboard"); }));
  gBootWatch = TRY(Event::InGroup(uefi::ReadyToBootEventGroup, ServeRequests));
  TRY(InstallOnNewHandle(PromptPolicy));
  return InstallOnNewHandle(gState);
}

}  // namespace tavrel::refboard
