#include "display/drawing/popup_shadow.h"

#include "display/drawing/shapes.h"

namespace tavrel {
namespace {

// The shadow is rings of black around the body. A band lists their alphas on one side, from the body outward.
using Band = std::span<const uint8_t>;
constexpr std::array<uint8_t, 7> LeftBand{180, 150, 120, 90, 60, 50, 30};
constexpr std::array<uint8_t, 7> TopBand{150, 120, 90, 60, 50, 30, 20};
constexpr std::array<uint8_t, 10> FarBand{180, 150, 150, 150, 120, 90, 60, 50, 30, 20};

// The quarter of the shadow in which a side band meets the top or the bottom band.
struct ShadowQuarter {
  Band Side;
  Band End;
  bool Fades;  // Whether a ring's alpha passes gradually from one band to the other.

  // `out` counts from the body's last column and row, so it is 1 for the innermost ring and 0 or less inside.
  uint8_t AlphaAt(Point out) const {
    if (out.X > out.Y + 2) return Straight(Side, out.X, out.Y);
    if (out.X < out.Y - 1) return Straight(End, out.Y, out.X);
    // A ring turns the corner in two steps of two pixels.
    const bool nearSide = out.X > out.Y;
    const int ring = out.Y + (nearSide ? 2 : 1);
    if (ring < 1 || ring > TurningRings()) return 0;
    const int side = Side[ring - 1];
    const int end = End[ring - 1];
    if (Fades) return end - (nearSide ? 2 : 1) * (end - side) / 3;
    return nearSide ? side : end;
  }

  int TurningRings() const { return static_cast<int>(std::min(Side.size(), End.size())); }

  // The rings that only the wider band has end on a diagonal.
  uint8_t Straight(Band band, int ring, int along) const {
    const bool exists = ring >= 1 && ring <= std::ssize(band) && ring + along <= 2 * (TurningRings() - 1);
    return exists ? band[ring - 1] : 0;
  }
};

uint8_t ShadowAlpha(const Rect& body, Point point) {
  const bool left = point.X < body.Center().X;
  const bool top = point.Y < body.Center().Y;
  const ShadowQuarter quarter{left ? Band{LeftBand} : FarBand, top ? Band{TopBand} : FarBand, left && !top};
  return quarter.AlphaAt(
      {left ? body.X - point.X : point.X + 1 - body.Right(), top ? body.Y - point.Y : point.Y + 1 - body.Bottom()});
}

}  // namespace

void DrawPopupOutline(Canvas layer) {
  const Rect body = PopupBody(layer.Extent());
  const Rect inner = body.Inset(1);
  DrawRoundedRectOutline(layer, body, 2, Black);
  for (const int y : {inner.Y, inner.Bottom() - 1}) {
    for (const int x : {inner.X + 1, inner.Right() - 2}) DrawPoint(layer, {x, y}, Black);
  }
  for (const int y : {inner.Y + 1, inner.Bottom() - 2}) {
    for (const int x : {inner.X, inner.Right() - 1}) DrawPoint(layer, {x, y}, Black);
  }
}

void DrawSoftShadow(Canvas layer) {
  const Rect body = PopupBody(layer.Extent());
  const Rect untouched = body.Inset(2);
  const Rect area = layer.Clip();
  for (int y = area.Y; y < area.Bottom(); ++y) {
    for (int x = area.X; x < area.Right(); ++x) {
      if (untouched.Contains({x, y})) x = untouched.Right();
      if (Pixel* pixel = layer.At({x, y})) SetColor(*pixel, AlphaBlendPixel(Black, *pixel, ShadowAlpha(body, {x, y})));
    }
  }
}

}  // namespace tavrel
