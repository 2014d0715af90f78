#include "post/screen/messages.h"

#include "core/hii/language_codes.h"
#include "core/hii/strings.h"
#include "core/hii/text_width.h"
#include "core/post_state.h"
#include "display/graphics/console_graphics.h"
#include "display/graphics/text_image.h"
#include "display/images/gif_animation.h"
#include "display/text_screen/post_messages.h"
#include "uefi/simple_text_output.h"

namespace tavrel {
namespace {

Status PrintIfPossible(StringView message, PostLine line) {
  TRY(RequirePostMessages());
  PrintPostMessage(message, line);
  return Status::Success;
}

Status RequireQuietBootScreen() {
  LocateConsoleGop();
  return gQuietBoot && gConsoleGop != nullptr ? Status::Success : Status::Unsupported;
}

}  // namespace

Status RequireConsole() { return gST->ConOut != nullptr ? Status::Success : Status::NotReady; }

String ConsoleString(StringId id) {
  String text = ProgramString(id);
  auto* console = gST->ConOut;
  // A console may take a text that it then draws as blanks: it has only the firmware's font.
  const bool shown =
      console == nullptr || (console->TestString(console, text.CString()) == Status::Success && FontHasGlyphsFor(text));
  if (shown) return text;
  return HiiGetString(gHiiHandle, id, FallbackLanguage).ValueOr(std::move(text));
}

Status RequirePostMessages() {
  if (gSetupInPostFlow) return Status::Unsupported;
  return RequireConsole();
}

Status DisplayPostMessage(StringView message) { return PrintIfPossible(message, PostLine::Finish); }

Status DisplayPostMessageAtCursor(StringView message) { return PrintIfPossible(message, PostLine::Continue); }

Status DrawQuietBootMessage(StringView message, Placement placement, Point offset, Pixel foreground, Pixel background) {
  TRY(RequireConsole());
  TRY(RequireQuietBootScreen());
  if (!message.empty())
    ComputeImagePlacement(TRY(HiiStringToImage(message, foreground, background)), placement, offset);
  return Status::Success;
}

Status SwitchToPostScreen() {
  if (gSetupInPostFlow) return Status::Unsupported;
  TRY(RequireQuietBootScreen());
  gQuietBoot = false;
  StopLogoAnimations();
  MarkAllTextRowsDirty();
  RedrawPostScreen();
  return Status::Success;
}

}  // namespace tavrel
