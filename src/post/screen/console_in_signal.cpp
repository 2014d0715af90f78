#include "post/screen/console_in_signal.h"

#include "base/event.h"
#include "protocols/post_signals.h"
#include "uefi/simple_text_input.h"

namespace tavrel {
namespace {

constinit Event gConsoleInWatch;

void WaitForConsoleIn(EventHandle, void*) { SignalConsoleInReady(); }

}  // namespace

void SignalConsoleInReady() {
  if (gST->ConIn != nullptr) {
    gConsoleInWatch.Close();
    SignalEventGroup(ConsoleInReadyEventGroup);
  } else if (!gConsoleInWatch) {
    gConsoleInWatch = Event::OnProtocol(uefi::SimpleTextInput::Id, WaitForConsoleIn).ValueOr({});
  }
}

}  // namespace tavrel
