#include "display/drawing/panels.h"

#include "display/drawing/fills.h"
#include "display/drawing/mixing.h"
#include "display/drawing/shapes.h"

namespace tavrel {
namespace {

// Mixes rings into a canvas. Each is drawn on a sheet of its own first, so that strokes which overlap count once.
class RingMixer {
 public:
  static Result<RingMixer> Create(Canvas target) { return RingMixer{target, TRY(AllocBitmap(target.Extent()))}; }

  // Calls draw(sheet, ring) for ring 1, 2 and so on, one for each alpha.
  void Mix(std::span<const uint8_t> alphas, auto draw) {
    int ring = 0;
    for (const uint8_t alpha : alphas) {
      Clear(sheet_);
      draw(Canvas{sheet_}, ++ring);
      DrawLayerToBuffer(target_, {}, sheet_, {.UseLayerAlpha = true, .Alpha = alpha});
    }
  }

 private:
  RingMixer(Canvas target, Bitmap sheet) : target_{target}, sheet_{std::move(sheet)} {}

  Canvas target_;
  Bitmap sheet_;
};

constexpr int CloseButtonMargin = 3;
constexpr int SquareButtonCrossInset = 5;
constexpr std::array<uint8_t, 7> CloseButtonGlow{80, 60, 40, 30, 20, 10, 5};
constexpr std::array<uint8_t, 3> CloseButtonShadow{120, 30, 15};

void DrawCloseButtonShadow(Canvas sheet, const Rect& box, int step, int bevel, Pixel color) {
  const Point tip{box.Right() - 1 + step, box.Bottom() - 1 + step};
  DrawVLine(sheet, {tip.X, box.Y + step}, box.Height - 1, color);
  DrawHLine(sheet, {box.X + step, tip.Y}, box.Width - 1, color);
  DrawVLine(sheet, {box.X + step, box.Y + 1}, box.Height - 2, color);
  DrawArcCorner(sheet, tip, step + bevel, Corner::BottomRight, color);
}

constexpr int PlainPanelMargin = 4;
constexpr int SmallestPanel = 4;

void DrawPanelBevel(Canvas sheet, const Rect& panel, int ring, const GlowPanelLook& look) {
  const Rect box = panel.Inset(ring);
  if (ring == 1) return DrawRect(sheet, box, look.FirstRing);
  DrawHLine(sheet, box.Origin(), box.Width, look.Ring);
  DrawVLine(sheet, box.Origin(), box.Height, look.Ring);
}

void DrawPanelShadow(Canvas sheet, const Rect& panel, int ring, Pixel color) {
  const Point last{panel.Right() - 1, panel.Bottom() - 1};
  DrawHLine(sheet, {panel.X + 1 + ring, last.Y + ring}, panel.Width - 1 - ring, color);
  DrawVLine(sheet, {last.X + ring, panel.Y + 2 * ring}, panel.Height - 2 * ring, color);
  // The corner is one pixel closer than the two strips.
  const int corner = ring - 1;
  DrawHLine(sheet, last + Point{1, corner}, corner, color);
  DrawVLine(sheet, last + Point{corner, 1}, corner, color);
}

}  // namespace

Status DrawCloseButtonImage(Canvas canvas, const CloseButtonLook& look) {
  RingMixer rings = TRY(RingMixer::Create(canvas));
  const Rect box = canvas.Bounds().Inset(CloseButtonMargin);
  const bool cutCorners = look.Style.Has(PanelStyle::CutCorners);
  const int bevel = cutCorners ? look.Radius : 0;

  DrawRoundedRectOutline(canvas, box, bevel, look.Outline);
  if (look.Style.Has(PanelStyle::Glow)) {
    rings.Mix(CloseButtonGlow,
              [&](Canvas sheet, int ring) { DrawRoundedRectOutline(sheet, box.Inset(ring), bevel - ring, look.Glow); });
  } else if (look.Style.Has(PanelStyle::Shadow)) {
    rings.Mix(CloseButtonShadow,
              [&](Canvas sheet, int step) { DrawCloseButtonShadow(sheet, box, step, bevel, look.Shadow); });
  }

  const Rect cross = box.Inset(cutCorners ? look.Radius : SquareButtonCrossInset);
  DrawLine(canvas, cross.Origin(), {cross.Right() - 1, cross.Bottom() - 1}, look.Cross);
  DrawLine(canvas, {cross.Right() - 1, cross.Y}, {cross.X, cross.Bottom() - 1}, look.Cross);
  return Status::Success;
}

Status DrawGlowPanel(Canvas canvas, const GlowPanelLook& look) {
  const bool shadow = look.Style.Has(PanelStyle::Shadow);
  const Rect panel = canvas.Bounds().Inset(shadow ? static_cast<int>(look.ShadowAlphas.size()) : PlainPanelMargin);
  const int shorterSide = std::min(panel.Width, panel.Height);
  if (shorterSide < SmallestPanel) return Status::OutOfResources;
  RingMixer rings = TRY(RingMixer::Create(canvas));
  const auto thoseThatFit = [limit = static_cast<size_t>(shorterSide - 2) / 2](std::span<const uint8_t> alphas) {
    return alphas.first(std::min(alphas.size(), limit));
  };

  DrawRect(canvas, panel, look.Outline);
  if (look.Style.Has(PanelStyle::Filled)) FillShapeInterior(canvas, panel, look.Fill, look.Outline);
  if (look.Style.Has(PanelStyle::Glow)) {
    rings.Mix(thoseThatFit(look.GlowAlphas),
              [&](Canvas sheet, int ring) { DrawRect(sheet, panel.Inset(ring), look.Glow); });
  }
  if (shadow) {
    rings.Mix(thoseThatFit(look.BevelAlphas),
              [&](Canvas sheet, int ring) { DrawPanelBevel(sheet, panel, ring, look); });
    rings.Mix(look.ShadowAlphas, [&](Canvas sheet, int ring) { DrawPanelShadow(sheet, panel, ring, look.Ring); });
  }
  return Status::Success;
}

}  // namespace tavrel
