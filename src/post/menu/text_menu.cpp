#include "base/format.h"
#include "core/hii/text_width.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "display/graphics/console_graphics.h"
#include "display/text_screen/console_mode.h"
#include "post/menu/boot_now.h"
#include "uefi/simple_text_input.h"
#include "uefi/simple_text_output.h"

namespace tavrel {
namespace {

constexpr size_t BoxLeft = 17;
constexpr size_t BoxWidth = 35;
constexpr size_t ArrowColumn = 50;
constexpr size_t TitleColumn = 30;
constexpr size_t TitleRow = 8;
constexpr size_t EntryColumn = 20;
constexpr size_t FirstEntryRow = 10;
constexpr size_t MostVisibleEntries = 8;
constexpr size_t WidestName = 28;

// `pieces` are the left end, what is repeated, and the right end.
void DrawBoxRow(size_t row, StringView pieces) {
  std::array<char16_t, BoxWidth> cells;
  cells.fill(pieces[1]);
  cells.front() = pieces.front();
  cells.back() = pieces.back();
  WriteTextAt(BoxLeft, row, {cells.data(), cells.size()}, LightGrayOnBlack);
}

String Shortened(StringView name) {
  if (GetStringCells(name) <= WidestName) return String::From(name).ValueOr({});
  return JoinAtCut(name.substr(0, CountCharsInWidth(name, WidestName - EllipsisText.size()))).ValueOr({});
}

class TextMenu {
 public:
  void Draw() const {
    DrawBoxRow(TitleRow - 1, u"┌─┐");
    DrawBoxRow(TitleRow, u"│ │");
    WriteTextAt(TitleColumn, TitleRow, u"BBS MENU", WhiteOnBlack);
    DrawBoxRow(TitleRow + 1, u"├─┤");
    for (size_t row = 0; row < visible_; ++row) {
      const size_t entry = first_ + row;
      DrawBoxRow(FirstEntryRow + row, u"│ │");
      WriteTextAt(EntryColumn, FirstEntryRow + row, Shortened(gBootNowList[entry].Name),
                  entry == selected_ ? WhiteOnBlack : LightGrayOnBlack);
    }
    DrawBoxRow(FirstEntryRow + visible_, u"└─┘");
    if (first_ > 0) WriteTextAt(ArrowColumn, FirstEntryRow, u"▲", KeepAttributes);
    if (first_ + visible_ < gBootNowList.size()) {
      WriteTextAt(ArrowColumn, FirstEntryRow + visible_ - 1, u"▼", KeepAttributes);
    }
    MarkAllTextRowsDirty();
    FlushTextScreen();
  }

  void MoveUp() {
    if (selected_ > 0) --selected_;
    first_ = std::min(first_, selected_);
  }
  void MoveDown() {
    if (selected_ + 1 < gBootNowList.size()) ++selected_;
    if (selected_ == first_ + visible_) ++first_;
  }
  uint16_t SelectedIndex() const { return gBootNowList[selected_].Index; }

 private:
  size_t visible_ = std::min(gBootNowList.size(), MostVisibleEntries);
  size_t selected_ = BootNowHighlight();
  size_t first_ = selected_ < visible_ ? 0 : selected_ + 1 - visible_;
};

// Keys that were pressed before the screen was drawn do not count.
Result<uefi::InputKey> WaitForFreshKey(uefi::SimpleTextInput& keyboard) {
  uefi::InputKey key{};
  while (!IsError(keyboard.ReadKeyStroke(&keyboard, &key))) {
  }
  size_t signalled = 0;
  do {
    TRY(gBS->WaitForEvent(1, &keyboard.WaitForKey, &signalled));
  } while (keyboard.ReadKeyStroke(&keyboard, &key) == Status::NotReady);
  return key;
}

}  // namespace

void ShowBbsMenuPopup() {
  // This menu ends only with a choice, so there must be something to choose.
  if (gST->ConOut == nullptr || gST->ConIn == nullptr || gBootNowList.empty()) return;
  ResetTextConsole();
  ClearGraphicsScreen();
  ClearTextScreen(LightGrayOnBlack);
  gST->ConOut->SetCursorPosition(gST->ConOut, EntryColumn, FirstEntryRow);

  for (TextMenu menu; gBootNowChoice == NoBootNowChoice;) {
    menu.Draw();
    const auto key = WaitForFreshKey(*gST->ConIn);
    if (!key) return;
    if (key->Scan == uefi::ScanCode::Up) menu.MoveUp();
    if (key->Scan == uefi::ScanCode::Down) menu.MoveDown();
    if (key->Char == uefi::CharCarriageReturn) gBootNowChoice = menu.SelectedIndex();
    if (key->Scan == uefi::ScanCode::Escape) {
      // The first entry on show: boot-list entry 0 may be a hidden option.
      gBootNowChoice = gBootNowList[0].Index;
      CallHook(BeforeBootAttemptsHook);
    }
  }
}

}  // namespace tavrel
