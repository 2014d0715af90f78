// The first character chooses a width and a place; the rest is text, as another driver may hand it to us.
#include "base/escapes.h"
#include "core/hii/protocols.h"
#include "core/hii/text_width.h"
#include "display/text_screen/console_mode.h"
#include "display/text_screen/post_messages.h"
#include "display/text_screen/wrap.h"
#include "sim/hii/font.h"
#include "sim/services.h"
#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sim::StartServices();
  sim::AddGlyphs(u"", u"日本");
  Must(HiiLocateProtocols());
  ResetTextConsole();
  SetPostMessageArea(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(char16_t)) return 0;
  // These two bytes are the first character, which the text below leaves out.
  const uint8_t columns = data[0], row = data[1];
  const String text = Must(StringFromBytes(ByteSpan{data, size}.subspan(sizeof(char16_t))));

  ParseColorEscape(text);
  ParseEscapeDirective(text);
  // The characters said to fit must not take more cells than the width, which may be 0.
  if (GetStringCells(text.View().substr(0, CountCharsInWidth(text, columns))) > columns) __builtin_trap();
  const WrappedText wrapped = Must(WrapTextToColumns(text, columns));
  if (std::cmp_not_equal(wrapped.LineCount, std::ranges::count(wrapped.Text.View(), u'\n'))) __builtin_trap();

  ResetPostMessageArea();
  ClearTextScreen(LightGrayOnBlack);
  // Set after the reset and the clear, so that printing starts from the input's cursor position,
  // with each coordinate anywhere from 0 to 255.
  gPostCursorColumn = columns;
  gPostCursorRow = row;
  // An even row also sets the PostLine flag, so one byte drives both.
  PrintPostMessage(text, PostLine{row % 2 == 0});
  return 0;
}
