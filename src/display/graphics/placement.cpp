#include "display/graphics/placement.h"

#include "display/graphics/bmp_writer.h"
#include "display/graphics/console_graphics.h"

namespace tavrel {
namespace {

// Offsets come from other drivers. Beyond this a picture is off any screen, and no sum can overflow.
constexpr int FarthestOffset = 1 << 24;

// A small logo looks centred when its middle is at the golden section of the height.
int CenteredTop(Size picture, Size screen) {
  constexpr int SmallPercent = 40;
  constexpr int GoldenSectionPermille = 382;
  const bool small = picture.Width <= screen.Width * SmallPercent / 100 &&  //
                     picture.Height <= screen.Height * SmallPercent / 100;
  if (!small) return (screen.Height - picture.Height) / 2;
  return screen.Height * GoldenSectionPermille / 1000 - picture.Height / 2;
}

void TrackDrawnArea(Rect drawn) {
  if (gDrawnAreaState == DrawnAreaState::Off) return;
  gDrawnArea = gDrawnAreaState == DrawnAreaState::Replace ? drawn : gDrawnArea.Union(drawn);
  gDrawnAreaState = DrawnAreaState::Widen;
}

}  // namespace

Point PlaceImage(Size picture, Size screen, Placement placement, Point offset) {
  const int left = std::clamp(offset.X, -FarthestOffset, FarthestOffset);
  const int top = std::clamp(offset.Y, -FarthestOffset, FarthestOffset);
  const Size spare{screen.Width - picture.Width, screen.Height - picture.Height};
  switch (placement) {
    case Placement::TopCenter: return {spare.Width / 2, top};
    case Placement::TopRight: return {spare.Width - left, top};
    case Placement::RightMiddle: return {spare.Width - left, spare.Height / 2};
    case Placement::BottomRight: return {spare.Width - left, spare.Height - top};
    case Placement::BottomCenter: return {spare.Width / 2, spare.Height - top};
    case Placement::BottomLeft: return {left, spare.Height - top};
    case Placement::LeftMiddle: return {left, spare.Height / 2};
    case Placement::Center: return {spare.Width / 2, CenteredTop(picture, screen)};
    default: return {left, top};
  }
}

void ComputeImagePlacement(const Bitmap& picture, Placement placement, Point offset) {
  ComputeImagePlacement(picture, placement, offset, picture.Bounds());
}

void ComputeImagePlacement(const Bitmap& picture, Placement placement, Point offset, Rect part) {
  const Size screen = ScreenSize();
  const Point corner = PlaceImage(picture.Extent(), screen, placement, offset);
  const Rect shown = part.Intersection(picture.Bounds()).MovedBy(corner).Intersection(Rect::At({}, screen));
  if (shown.IsEmpty()) return;
  WriteScreen(picture, Rect::At(shown.Origin() - corner, shown.Extent()), shown.Origin());
  TrackDrawnArea(shown);
}

Result<Buffer> CaptureDrawnAreaToBmp() { return EncodeBmp(TRY(ReadScreen(gDrawnArea))); }

}  // namespace tavrel
