#include "sim/text_console.h"

#include "base/protocol.h"
#include "sim/display.h"
#include "sim/events.h"
#include "uefi/hii_package.h"
#include "uefi/simple_text_input.h"

namespace tavrel::sim {
namespace {

using uefi::SimpleTextOutput;

constexpr uint8_t DefaultAttribute = uefi::TextAttribute(uefi::TextColor::LightGray, uefi::TextColor::Black);
constexpr size_t LargestAttribute = uefi::TextAttribute(uefi::TextColor::White, uefi::TextColor::LightGray);

struct GridSize {
  size_t Columns;
  size_t Rows;
};

struct Console {
  // Mode 1 is reserved for 80x50, which a console need not have.
  std::vector<std::optional<GridSize>> Modes{GridSize{80, 25}, std::nullopt, GridSize{100, 31}};
  uefi::TextOutputMode Mode{.Attribute = DefaultAttribute};
  std::vector<std::vector<TextCell>> Grid;
  size_t Writes = 0;
  SimpleTextOutput Protocol;
} gConsole;

// Characters that the console has no glyphs for; none unless a test says so.
char16_t gFirstMissingGlyph = 1;
char16_t gLastMissingGlyph = 0;

bool HasGlyph(char16_t character) { return character < gFirstMissingGlyph || character > gLastMissingGlyph; }

GridSize CurrentSize() { return *gConsole.Modes[gConsole.Mode.Mode]; }

TextCell CellOf(char16_t character) { return {character, static_cast<uint8_t>(gConsole.Mode.Attribute)}; }

std::vector<TextCell> BlankRow() { return std::vector(CurrentSize().Columns, CellOf(u' ')); }

void LineFeed() {
  if (gConsole.Mode.CursorRow + 1 < std::ssize(gConsole.Grid)) {
    ++gConsole.Mode.CursorRow;
    return;
  }
  gConsole.Grid.erase(gConsole.Grid.begin());
  gConsole.Grid.push_back(BlankRow());
}

// Writing the last cell of the last row scrolls the screen, as it does on a board.
void PutCell(char16_t character) {
  auto& row = gConsole.Grid[gConsole.Mode.CursorRow];
  row[gConsole.Mode.CursorColumn] = CellOf(character);
  if (++gConsole.Mode.CursorColumn < std::ssize(row)) return;
  gConsole.Mode.CursorColumn = 0;
  LineFeed();
}

Status OutputString(SimpleTextOutput*, const char16_t* text) {
  RequireTpl(Tpl::Notify, "OutputString");
  ++gConsole.Writes;
  bool wide = false;
  for (const char16_t character : std::u16string_view{text}) {
    switch (character) {
      case uefi::CharCarriageReturn: gConsole.Mode.CursorColumn = 0; break;
      case uefi::CharLineFeed: LineFeed(); break;
      case uefi::CharBackspace: gConsole.Mode.CursorColumn = std::max(gConsole.Mode.CursorColumn - 1, 0); break;
      case uefi::WideChar: wide = true; break;
      case uefi::NarrowChar: wide = false; break;
      default:
        PutCell(HasGlyph(character) ? character : u' ');
        if (wide) PutCell(uefi::WideChar);
    }
  }
  return Status::Success;
}

Status TestString(SimpleTextOutput*, const char16_t* text) {
  for (; *text != 0; ++text) {
    if (!HasGlyph(*text)) return Status::Unsupported;
  }
  return Status::Success;
}

Status QueryMode(SimpleTextOutput*, size_t mode, size_t* columns, size_t* rows) {
  if (mode >= gConsole.Modes.size() || !gConsole.Modes[mode]) return Status::Unsupported;
  *columns = gConsole.Modes[mode]->Columns;
  *rows = gConsole.Modes[mode]->Rows;
  return Status::Success;
}

Status SetCursorPosition(SimpleTextOutput*, size_t column, size_t row) {
  if (column >= CurrentSize().Columns || row >= CurrentSize().Rows) return Status::Unsupported;
  gConsole.Mode.CursorColumn = static_cast<int32_t>(column);
  gConsole.Mode.CursorRow = static_cast<int32_t>(row);
  return Status::Success;
}

Status ClearScreen(SimpleTextOutput* self) {
  gConsole.Grid.assign(CurrentSize().Rows, BlankRow());
  BlankScreen();
  return SetCursorPosition(self, 0, 0);
}

Status SetMode(SimpleTextOutput* self, size_t mode) {
  GridSize size;
  TRY(QueryMode(self, mode, &size.Columns, &size.Rows));
  gConsole.Mode.Mode = static_cast<int32_t>(mode);
  return ClearScreen(self);
}

Status SetAttribute(SimpleTextOutput*, size_t attribute) {
  if (attribute > LargestAttribute) return Status::Unsupported;
  gConsole.Mode.Attribute = static_cast<int32_t>(attribute);
  return Status::Success;
}

Status Reset(SimpleTextOutput* self, bool) {
  SetAttribute(self, DefaultAttribute);
  return SetMode(self, 0);
}

Status EnableCursor(SimpleTextOutput*, bool visible) {
  gConsole.Mode.CursorVisible = visible;
  return Status::Success;
}

}  // namespace

void LeaveOutGlyphs(char16_t first, char16_t last) {
  gFirstMissingGlyph = first;
  gLastMissingGlyph = last;
}

size_t AddTextMode(size_t columns, size_t rows) {
  gConsole.Modes.push_back(GridSize{columns, rows});
  return gConsole.Mode.MaxMode++;
}

TextCell ConsoleCell(size_t column, size_t row) { return gConsole.Grid.at(row).at(column); }

std::u16string ConsoleRow(size_t row) {
  std::u16string text;
  for (const TextCell& cell : gConsole.Grid.at(row)) {
    const bool secondHalf = cell.Character == uefi::WideChar;
    if (!secondHalf) text += cell.Character;
  }
  return text.erase(text.find_last_not_of(u' ') + 1);
}

std::u16string ConsoleText() {
  std::u16string text;
  for (size_t row = 0; row < gConsole.Grid.size(); ++row) text += ConsoleRow(row) + u'\n';
  return text;
}

size_t ConsoleWriteCount() { return gConsole.Writes; }

void InstallTextConsole(uefi::SystemTable& table) {
  gConsole = {.Protocol = {Reset, OutputString, TestString, QueryMode, SetMode, SetAttribute, ClearScreen,
                           SetCursorPosition, EnableCursor, &gConsole.Mode}};
  gConsole.Mode.MaxMode = static_cast<int32_t>(gConsole.Modes.size());
  ClearScreen(&gConsole.Protocol);
  InstallProtocol(table.ConsoleOutHandle, gConsole.Protocol);
  table.StandardErrorHandle = table.ConsoleOutHandle;
  table.ConOut = table.StdErr = &gConsole.Protocol;
}

}  // namespace tavrel::sim
