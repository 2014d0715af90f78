#include "board/memtuna/note.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/layers/layer.h"
#include "display/layers/one_shots.h"
#include "display/theme/palette.h"
#include "display/theme/themed.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr FontSize Font{16, 16};
constexpr Themed<int> TextWidth{.FullHd = 440, .Basic = 530};
constexpr int ButtonRoom = 100;

constexpr Size Padding{10, 15};
constexpr int BalloonGap = 15;
constexpr int Overhang = 3;  // Puts the widest balloon in the middle of the window.
constexpr int Radius = 8;

// Faint boxes, each a pixel larger than the last, add up to a blur.
Status DrawShadow(const Rect& box) {
  constexpr int Reach = 5;
  constexpr int Drop = 3;
  constexpr Mixing Faint{.UseLayerAlpha = true, .Alpha = 36};
  for (int spread = 1; spread <= Reach; ++spread) {
    const Rect area = box.Inset(-spread).MovedBy({0, Drop});
    const BoxLook look{.Style = {BoxStyle::Rounded, BoxStyle::Filled}, .Radius = Radius + spread};
    TRY(ShowOnce(area.Origin(), TRY(RenderOutlinedBox(area.Extent(), look)), Faint));
  }
  return Status::Success;
}

}  // namespace

Rect MemtunaNoteBounds(const Rect& row) { return {row.X, row.Y, *TextWidth - ButtonRoom, row.Height}; }

Status DrawMemtunaNote(const Rect& line) {
  return DrawTextEllipsis(line, ProgramString(Str::MemtunaNote), {Font, TextFlag::Ellipsis, Colors::Soft});
}

Status DrawMemtunaNoteBalloon(const Rect& line) {
  const String text =
      TRY(Format(u"    %s\n    %s", ProgramString(Str::MemtunaNote).View(), ProgramString(Str::MemtunaNoteEnd).View()));
  const auto lines = TRY(WrapTextToPixelWidth(text, Font, *TextWidth));
  const Size textSize{*TextWidth, static_cast<int>(lines.size()) * Font.LineHeight()};
  const Size size{textSize.Width + 2 * Padding.Width, textSize.Height + 2 * Padding.Height};
  const Rect box = Rect::At({line.X - Overhang, line.Y - BalloonGap - size.Height}, size);
  TRY(DrawShadow(box));
  TRY(CreateBoxLayer(box, {.Style = {BoxStyle::Rounded, BoxStyle::Filled},
                           .Outline = Colors::Edge,
                           .Fill = Colors::Raised,
                           .Radius = Radius}));
  return DrawTextAt(box.Centered(textSize), lines, {.Font = Font});
}

}  // namespace tavrel
