#include "post/road/post_wait.h"

#include "base/debug.h"
#include "base/event.h"
#include "core/hooks/hooks.h"
#include "core/variables/storage.h"
#include "post/road/boot_flow.h"
#include "uefi/simple_text_input.h"

namespace tavrel {
namespace {

constexpr uint16_t DefaultTimeout = 10;
constexpr TimerPeriod LongestTimeout = 6'553'400ms;
constexpr std::chrono::microseconds PauseWithoutKeyboard = 1s;

}  // namespace

uint16_t ReadPostTimeout() {
  const auto stored = ReadSetupVariable(FixedVariable::Timeout);
  if (stored) return ReadPadded<uint16_t>(*stored);
  // A setting that merely could not be read must not be overwritten.
  if (stored.Error() == Status::NotFound) (void)WriteSetupVariable(FixedVariable::Timeout, BytesOf(DefaultTimeout));
  return DefaultTimeout;
}

void WaitForPostRequest(uint16_t seconds) {
  if (seconds == 0) return;
  DebugPrint(DebugLevel::Info, "POST waits %d s for a key\n", seconds);
  Event timer;
  if (seconds != EndlessTimeout) {
    const TimerPeriod period = std::min<TimerPeriod>(std::chrono::seconds{seconds}, LongestTimeout);
    timer = CreateTimerEvent(uefi::TimerType::Relative, period).ValueOr({});
    if (!timer) return;
  }
  while (!HasPostRequest() && !(timer && timer.Check())) {
    CallHook(PostKeyPollHook);
    CallHook(PostWaitTickHook);
  }
}

void WaitForAnyKey() {
  uefi::SimpleTextInput* input = gST->ConIn;
  size_t signalled = 0;
  if (input == nullptr || IsError(gBS->WaitForEvent(1, &input->WaitForKey, &signalled))) {
    gBS->Stall(PauseWithoutKeyboard.count());
    return;
  }
  CallHook(PostKeyPollHook);
  // The poll reads nothing while a request is pending, and a key left waiting would end the next wait too.
  uefi::InputKey unread;
  input->ReadKeyStroke(input, &unread);
}

}  // namespace tavrel
