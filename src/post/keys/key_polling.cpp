#include "post/keys/key_polling.h"

#include "base/event.h"
#include "base/protocol.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "display/layers/screen.h"
#include "display/pointer.h"
#include "post/boot/launch.h"
#include "post/road/boot_flow.h"
#include "protocols/post_hot_key.h"

namespace tavrel {
namespace {

constexpr TimerPeriod PollPeriod = 500ms;

constinit Event gPostKeyTimer;
Handle gHelperHandle;

// While a box is on the screen, the keys are meant for it.
void PollOnTimer(EventHandle, void*) {
  if (!gScreen) CallHook(PostKeyPollHook);
}

Status PollPostHotKeysNow(bool* enterSetup, BootFlow* flow) {
  if (enterSetup == nullptr || flow == nullptr) return Status::InvalidParameter;
  CallHook(PostKeyPollHook);
  *enterSetup = gEnterSetup;
  *flow = gBootFlow;
  return HasPostRequest() ? Status::Success : Status::NotReady;
}

Status StopPostKeyPolling() {
  StopPostKeyTimer();
  return Status::Success;
}

constexpr PostHotKeyProtocol PostHotKeys{PollPostHotKeysNow, StopPostKeyPolling, StopVendorProtocolsBeforeBoot};

}  // namespace

void StartPostKeyTimer() {
  auto timer = CreateTimerEvent(uefi::TimerType::Periodic, PollPeriod, PollOnTimer);
  if (!timer) return;
  gPostKeyTimer = std::move(*timer);
  gPostKeyTimer.Signal();
}

void StopPostKeyTimer() { gPostKeyTimer.Close(); }

void PointerUpdateDefault(uint64_t move) {
  if (gPointerProtocol == nullptr) return;
  gPointerProtocol->Move(gPointerProtocol, move);
  auto event = PointerEvent::None;
  gPointerProtocol->GetEvent(gPointerProtocol, &event);
  if (event == PointerEvent::RightClick || event == PointerEvent::Click || event == PointerEvent::DoubleClick)
    StopPostKeyTimer();
}

Status InstallHelperProtocol() {
  InstallProtocol(gHelperHandle, PostHotKeys);
  return RequireProtocol<PostPolicyDataProtocol>().Error();
}

void UninstallHelperProtocol() {
  if (gHelperHandle != nullptr) UninstallProtocol(std::exchange(gHelperHandle, nullptr), PostHotKeys);
}

}  // namespace tavrel
