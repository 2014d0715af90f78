#include "board/boarvix/frame.h"

#include "display/fonts/draw_text.h"
#include "display/layers/screen.h"
#include "resources/artwork/boarvix.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

struct BoarvixLayoutRecord {
  Point Info;  // The first line, in the picture.
  int LinePitch;
  int Margin;
  FontSize Font;
};
constexpr Themed<BoarvixLayoutRecord> Layout{
    .FullHd = {.Info = {25, 510}, .LinePitch = 32, .Margin = 20, .Font = {20, 20}},
    .Basic = {.Info = {25, 514}, .LinePitch = 25, .Margin = 10, .Font = {16, 16}},
};

constexpr Pixel DimmingColor = 0x050505;
constexpr Mixing DimmingMix{.KeyTransparent = false, .UseLayerAlpha = true, .Alpha = 153};

}  // namespace

void BoarvixFrame::Initialize() {
  title_ = ProgramString(Str::Boarvix);
  picture_ = gScreen->Bounds().Centered(Art::BoarvixBoardArea.Extent());
  // The window is larger than its panel by as much on each side, whatever its size.
  const Rect panel = picture_.Inset(-Layout->Margin);
  SetBounds(panel);
  const Rect inner = Panel();
  SetBounds(Rect::At(panel.Origin() - (inner.Origin() - panel.Origin()),
                     {2 * panel.Width - inner.Width, 2 * panel.Height - inner.Height}));
}

Status BoarvixFrame::Draw() {
  TRY(PopupWindow::Draw());
  return ShowOnce(picture_.Origin(), GetCachedImage(Art::BoarvixBoard));
}

Response BoarvixFrame::HandleAction(Action& action) {
  return action.Code() == ControlActionCode::Cancel ? Response::Finished : PopupWindow::HandleAction(action);
}

Rect BoarvixFrame::PlaceOf(const Guid& closeUp) const { return picture_.Centered(GetCachedImage(closeUp).Extent()); }

Status BoarvixFrame::DrawCloseUp(const Guid& closeUp) {
  if (dimming_.IsEmpty()) {
    TRY(dimming_.Allocate(Art::BoarvixDimmedArea.MovedBy(picture_.Origin())));
    Clear(dimming_.Edit(), DimmingColor);
    dimming_.Mix = DimmingMix;
  }
  dimming_.Raise();
  return ShowOnce(PlaceOf(closeUp).Origin(), GetCachedImage(closeUp));
}

// The texts come from devices, so nothing in them is taken for an escape sequence.
void BoarvixFrame::DrawInfoLines(const InfoLines& lines) const {
  const FontSize font = Layout->Font;
  Point start = picture_.Origin() + Layout->Info;
  for (size_t line = 0; line < lines.Count(); ++line, start.Y += Layout->LinePitch) {
    // Spaces are narrower than the label's letters, and would not line up under it.
    const int indent = GetStringPixelWidth(lines.Label().substr(0, lines.Indent(line)), font);
    const Rect area{start.X + indent, start.Y, picture_.Width - 2 * Layout->Info.X - indent, font.LineHeight()};
    DrawTextEllipsis(area, lines.Text(line).substr(lines.Indent(line)), {font, TextFlag::Ellipsis});
  }
}

}  // namespace tavrel
