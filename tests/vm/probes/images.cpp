// Draws the image files that the scenario left in variables. Of the animation it reports each picture that it sees.
#include "base/event.h"
#include "base/variable.h"
#include "core/post_state.h"
#include "display/graphics/console_graphics.h"
#include "display/graphics/draw_image.h"
#include "tests/vm/probe.h"

namespace tavrel {
namespace {

constexpr Guid Vendor = "6B1E0F52-8C1D-4A47-9E35-2D7C40A9B813"_guid;
constexpr int Spacing = 100;

Status Draw(const char16_t* name, Point at) {
  return DrawImageAt(TRY(GetVariableAlloc({name, Vendor})), Placement::TopLeft, at, ModeChange::Forbidden).Error();
}

Status DrawStills() {
  Point at;
  for (const char16_t* name : {u"BMP", u"GIF", u"JPEG", u"PCX", u"PNG"}) {
    TRY(Draw(name, at));
    at.Y += Spacing;
  }
  return Status::Success;
}

// The animation is three stripes, and a pixel of each tells its pictures apart.
Status ReportPictures(int count) {
  for (std::array<Pixel, 3> last{}; count > 0;) {
    const Bitmap row = TRY(ReadScreen({0, 0, 3 * Spacing, 1}));
    const std::array stripes{row.Pixels[0], row.Pixels[Spacing], row.Pixels[2 * Spacing]};
    if (std::exchange(last, stripes) == stripes) continue;
    Report("picture %06x %06x %06x", stripes[0], stripes[1], stripes[2]);
    --count;
  }
  return Status::Success;
}

Status Wait(TimerPeriod period) {
  const Event timer = TRY(CreateTimerEvent(uefi::TimerType::Relative, period));
  EventHandle handle = timer.Get();
  size_t index = 0;
  return gBS->WaitForEvent(1, &handle, &index);
}

}  // namespace

Status RunProbe() {
  TRY(DrawStills());
  Pause("stills");
  TRY(Draw(u"Animation", {}));
  TRY(ReportPictures(7));
  gPostStatus = PostStatus::EnteringSetup;
  // Long enough for several more frames, were it not to stop.
  return Wait(2s);
}

}  // namespace tavrel
