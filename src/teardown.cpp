#include "core/startup/teardown.h"

#include "core/browser/callbacks.h"
#include "core/browser/refresh.h"
#include "core/forms/formsets.h"
#include "core/hii/text_width.h"
#include "core/variables/cache.h"
#include "display/text_screen/text_screen.h"
#include "uefi/simple_text_output.h"

namespace tavrel {
namespace {

void HandBackConsole() {
  auto* console = gST->ConOut;
  if (console == nullptr) return;
  console->Reset(console, false);
  console->ClearScreen(console);
  console->EnableCursor(console, true);
  ForgetShownText();
}

}  // namespace

Status ReleaseSetupResources(Status status) {
  ReleaseRefreshEvents();
  InvokeAllCallbacks(uefi::BrowserAction::FormClose);
  ReleaseVariableCaches();
  FreeDynamicPages();
  FreeGlyphWidths();
  HandBackConsole();
  return status;
}

}  // namespace tavrel
