#include "post/notices/notice.h"

#include "base/count_text.h"
#include "base/event.h"
#include "base/format.h"
#include "base/scope.h"
#include "core/browser/setup_calls.h"
#include "core/hii/text_width.h"
#include "core/post_state.h"
#include "post/keys/key_polling.h"
#include "post/screen/messages.h"
#include "resources/string_ids.h"
#include "uefi/system_table.h"

namespace tavrel {
namespace {

constexpr int CountdownSeconds = 10;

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

String CountdownText(StringId text, int seconds) { return FormatCount(ConsoleString(text), seconds).ValueOr({}); }

}  // namespace

void BeginNotice() {
  EnsurePostScreen();
  // It would take the answer away from us. The road is about to poll by itself anyway.
  StopPostKeyTimer();
  SwitchToPostScreen();
}

std::optional<uefi::ScanCode> ReadNoticeKey() {
  uefi::InputKey key{};
  if (gST->ConIn == nullptr || IsError(gST->ConIn->ReadKeyStroke(gST->ConIn, &key))) return std::nullopt;
  return key.Scan;
}

}  // namespace tavrel

namespace tavrel {

bool RunNoticeCountdown(const CountdownTexts& texts) {
  const TplScope lowered{Tpl::Application};
  const auto second = CreateTimerEvent(uefi::TimerType::Periodic, 1s);
  if (!second) return false;
  CountdownLine line;
  line.Show(texts.First ? ConsoleString(*texts.First) : CountdownText(texts.Counting, CountdownSeconds));
  for (int left = CountdownSeconds; left > 0;) {
    if (AsksForSetup(ReadNoticeKey())) return true;
    if (!second->Check()) continue;
    --left;
    line.Show(CountdownText(left > 0 ? texts.Counting : texts.Over, left));
  }
  return false;
}

void TellOnPostScreen(StringView message) {
  BeginNotice();
  DisplayPostMessage(message);
  if (RunNoticeCountdown({Str::NoticeContinuesIn, Str::NoticeContinuesNow})) gEnterSetup = true;
}

}  // namespace tavrel
