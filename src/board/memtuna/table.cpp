#include "board/memtuna/table.h"

#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/layers/one_shots.h"
#include "display/theme/palette.h"
#include "resources/artwork/memtuna.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

// All places are within the background. That of a text is the top left corner of its capitals.
constexpr FontSize Font{16, 16};
constexpr int AboveCapitals = 4;
constexpr Pixel LabelColor = 0x989898;
constexpr int RightMargin = 12;

constexpr Point SelectorLabel{130, 30};

struct Fact {
  StringId Label;
  const char16_t* MemtunaModuleData::* Value;
  int Y;
};
constexpr Fact Facts[] = {
    {Str::MemtunaModuleSize, &MemtunaModuleData::ModuleSize, 60},
    {Str::MemtunaMaxBandwidth, &MemtunaModuleData::MaxBandwidth, 91},
    {Str::MemtunaSpdExtension, &MemtunaModuleData::SpdExtension, 123},
};
constexpr int FactLabelX = 15;
constexpr int FactValueX = 260;

constexpr Size CellSize{90, 28};
constexpr Rect Cells{78, 208, 450, 308};
static_assert(Cells.Extent() == Size{MemtunaGroupCount * CellSize.Width, MemtunaRowCount* CellSize.Height});
constexpr Rect Headers{Cells.X, 185, Cells.Width, 19};
constexpr int RowNameX = 13;
constexpr int TextInRow = 7;
constexpr int ValueRight = 86;
constexpr Size CursorSize{89, 29};
constexpr Pixel CursorWithoutImage = 0xA0A0A0;

Point CellCorner(TimingCell cell) {
  return Cells.Origin() + Point{cell.Group * CellSize.Width, cell.Row * CellSize.Height};
}

Rect HeaderBounds(int group) { return {CellCorner({group, 0}).X, Headers.Y, CellSize.Width, Font.LineHeight()}; }

// Up to the column `right`.
Rect TextLine(Point text, int right) { return {text.X, text.Y - AboveCapitals, right - text.X, Font.LineHeight()}; }

Status PaintText(Canvas line, StringView text, Pixel color, Flags<TextFlag> layout) {
  return RenderTextBox(line, TRY(CutWithEllipsis(text, Font, line.Width())), {Font, layout, color});
}

Status PaintLabels(Canvas canvas, const MemtunaModuleData* names) {
  const auto paint = [&](const Rect& line, StringView text, Flags<TextFlag> layout = {}) {
    return PaintText(canvas.Part(line), text, LabelColor, layout | TextFlag::Blend);
  };
  TRY(paint(TextLine(SelectorLabel, canvas.Width() - RightMargin), ProgramString(Str::MemtunaSlotSelection)));
  for (const Fact& fact : Facts) TRY(paint(TextLine({FactLabelX, fact.Y}, FactValueX), ProgramString(fact.Label)));
  if (names == nullptr) return Status::Success;
  for (int group = 0; group < MemtunaGroupCount; ++group) {
    TRY(paint(HeaderBounds(group), TextOrEmpty(names->GroupNames[group]), TextFlag::Center));
  }
  for (int row = 0; row < MemtunaRowCount; ++row) {
    TRY(paint(TextLine({RowNameX, CellCorner({0, row}).Y + TextInRow}, Cells.X), TextOrEmpty(names->RowNames[row])));
  }
  return Status::Success;
}

// The check mark, or the empty box for it.
Point MarkCorner(TimingCell cell, const Bitmap& mark) {
  return CellCorner(cell) + Point{0, (CellSize.Height - mark.Height) / 2};
}

}  // namespace

Status MemtunaTable::Initialize(Point origin, std::span<const MemtunaModule> modules) {
  Bitmap pixels = TRY(AllocFilledBitmap(Extent, Colors::Ground));
  CopyRectToBuffer(pixels, {}, GetCachedImage(Art::MemtunaBackground));
  TRY(PaintLabels(pixels, modules.empty() ? nullptr : modules.back().Data));
  background_.Position = origin;
  background_.Mix = MixOpaque;
  background_.SetPixels(std::move(pixels));
  return Status::Success;
}

Status MemtunaTable::DrawCellCursor(TimingCell cell) const {
  const Point corner = background_.Position + CellCorner(cell) - Point{0, 1};
  const CachedImage& image = GetCachedImage(Art::MemtunaCursor);
  if (!image.Bounds().IsEmpty()) return ShowOnce(corner, image);
  return CreateBoxLayer(Rect::At(corner, CursorSize), {.Style = BoxStyle::Solid, .Outline = CursorWithoutImage});
}

Status MemtunaTable::DrawHeaderCursor(int group) const {
  const CachedImage& image = GetCachedImage(Art::MemtunaHeaderCursor);
  return ShowOnce(background_.Position + HeaderBounds(group).Centered(image.Extent()).Origin(), image);
}

Status MemtunaTable::DrawModule(const MemtunaModule& module, const MemtunaSelection& ticks) {
  if (paintedSlot_ != module.Slot) TRY(PaintModule(module));
  values_.Raise();
  const CachedImage& mark = GetCachedImage(Art::MemtunaCheckMark);
  for (TimingCell cell; cell.Group < MemtunaGroupCount; ++cell.Group) {
    for (cell.Row = 0; cell.Row < MemtunaRowCount; ++cell.Row) {
      if (ticks.IsTicked(module, cell)) TRY(ShowOnce(background_.Position + MarkCorner(cell, mark), mark));
    }
  }
  return Status::Success;
}

std::optional<TimingCell> MemtunaTable::CellAt(Point position) const {
  const Point at = position - background_.Position;
  if (!Cells.Contains(at)) return std::nullopt;
  return TimingCell{(at.X - Cells.X) / CellSize.Width, (at.Y - Cells.Y) / CellSize.Height};
}

std::optional<int> MemtunaTable::HeaderAt(Point position) const {
  const Point at = position - background_.Position;
  if (!Headers.Contains(at)) return std::nullopt;
  return (at.X - Headers.X) / CellSize.Width;
}

Status MemtunaTable::PaintModule(const MemtunaModule& module) {
  paintedSlot_.reset();
  TRY(values_.Allocate(background_.Bounds()));
  values_.Mix = MixByAlpha;
  const Canvas canvas = values_.Edit();
  for (const Fact& fact : Facts) {
    const Rect line = TextLine({FactValueX, fact.Y}, Extent.Width - RightMargin);
    TRY(PaintText(canvas.Part(line), TextOrEmpty(module.Data->*fact.Value), White, {}));
  }
  const CachedImage& box = GetCachedImage(Art::MemtunaCheckBox);
  for (TimingCell cell; cell.Group < MemtunaGroupCount; ++cell.Group) {
    for (cell.Row = 0; cell.Row < MemtunaRowCount; ++cell.Row) {
      if (module.Text(cell).empty()) continue;
      CopyRectToBuffer(canvas, MarkCorner(cell, box), box);
      const Point corner = CellCorner(cell);
      const Rect line = TextLine(corner + Point{box.Width, TextInRow}, corner.X + ValueRight);
      TRY(PaintText(canvas.Part(line), module.Text(cell), White, TextFlag::Right));
    }
  }
  paintedSlot_ = module.Slot;
  return Status::Success;
}

}  // namespace tavrel
