#include "display/images/gif_animation.h"

#include "base/event.h"
#include "base/scope.h"
#include "core/post_state.h"
#include "display/graphics/boot_logo_table.h"
#include "display/graphics/console_graphics.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

struct GifAnimation {
  DecodedImage Image;
  Placement Place;
  Point Offset;
  Event Timer;
};

// Changed only at the timers' priority.
List<Owned<GifAnimation>> gGifAnimations;

Status ScheduleTick(const GifAnimation& animation) {
  const TimerPeriod delay = animation.Image.Animation->Delay();
  return gBS->SetTimer(animation.Timer.Get(), uefi::TimerType::Relative, delay.count());
}

Status ShowNextPicture(GifAnimation& animation) {
  if (gScreen) return ScheduleTick(animation);  // A box stands over the logo.
  auto& [picture, stream] = animation.Image;
  const Rect changed = TRY(stream->Advance(picture));
  if (!changed.IsEmpty()) ComputeImagePlacement(picture, animation.Place, animation.Offset, changed);
  if (stream->Delay() == 0ms) stream->Rewind();
  return ScheduleTick(animation);
}

void GifAnimationTick(EventHandle, void* context) {
  // By then the screen is setup's, a menu's or a started program's, and no longer ours to clear.
  if (gPostStatus >= PostStatus::EnteringSetup) return EndLogoAnimations();
  // A damaged file stays at its last good picture.
  auto& animation = *static_cast<GifAnimation*>(context);
  if (IsError(ShowNextPicture(animation))) animation.Timer.Close();
}

Status Play(DecodedImage image, Placement placement, Point offset) {
  const TplScope raised{Tpl::Notify};
  auto animation = TRY(Make<GifAnimation>(std::move(image), placement, offset));
  const TimerPeriod delay = animation->Image.Animation->Delay();
  animation->Timer =
      TRY(CreateTimerEvent(uefi::TimerType::Relative, delay, GifAnimationTick, animation.get(), Tpl::Notify));
  return gGifAnimations.Append(std::move(animation));
}

}  // namespace

void StartGifAnimation(DecodedImage image, Placement placement, Point offset) {
  if (!image.Animation) return;
  if (gEnterSetup) return StopLogoAnimations();
  // An animation that cannot be started leaves a still logo, which is no reason to fail.
  Play(std::move(image), placement, offset);
}

void StopLogoAnimations() {
  EndLogoAnimations();
  ClearGraphicsScreen();
  InvalidateBootLogoTable();
}

void EndLogoAnimations() {
  const TplScope raised{Tpl::Notify};
  gGifAnimations.Clear();
}

}  // namespace tavrel
