#include "protocols/management_engine.h"

#include "base/event.h"
#include "base/protocol.h"
#include "protocols/post_signals.h"
#include "refboard/hardware/pci.h"
#include "refboard/log.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

struct EngineFunction {
  static constexpr int OperationModeShift = 16;

  uint16_t VendorId = 0x8086;
  uint16_t DeviceId = 0x8D3A;
  std::array<uint8_t, 0x3C> Unused{};
  uint32_t FirmwareStatus = 0;
};
static_assert(offsetof(EngineFunction, FirmwareStatus) == 0x40);

EngineFunction gFunction;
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
  gFunction.FirmwareStatus = ScenarioNumber("engine.operation_mode", 0) << EngineFunction::OperationModeShift;
  TRY(AttachPciFunction(0, 22, 0, MutableBytesOf(gFunction)));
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
