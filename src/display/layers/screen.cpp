/*
 * Creates the running screen, redraws it and ends it. A redraw rests the pointer's timer, moves
 * the window on a virtual screen, composes the layers into the picture and sends the changed areas
 * to the display, with the pointer painted into a copy. Only then are one-shot layers freed.
 * Redrawing and destruction both run at ScreenTpl, so that a timer's redraw cannot meet a screen
 * that is half gone.
 */
#include "display/layers/screen.h"

#include "base/event.h"
#include "base/protocol.h"
#include "display/graphics/console_graphics.h"
#include "display/pointer.h"
#include "uefi/timer_arch.h"

namespace tavrel {
namespace {

// In units of 100 ns, as the timer protocol counts: just under 1 ms.
constexpr TimerPeriod FastTickPeriod{9999};
constexpr TimerPeriod PointerTimerPeriod = 25ms;
// The window moves when the pointer comes this close to its edge.
constexpr int ScrollMargin = 20;

// The pointer driver draws from the picture on a timer of its own, which must rest while the picture changes.
class PointerPause : Pinned {
 public:
  // If Drawing is already set, another holder has the state. Timer and flag are then left alone
  // here, and paused_ keeps the destructor from restarting the one and clearing the other too
  // early.
  explicit PointerPause(PointerScreenState& state)
      : state_{state}, paused_{gPointerProtocol != nullptr && state.Timer != nullptr && !state.Drawing} {
    if (!paused_) return;
    state_.Drawing = true;
    gBS->SetTimer(state_.Timer, uefi::TimerType::Cancel, 0);
  }
  ~PointerPause() {
    if (!paused_) return;
    gBS->SetTimer(state_.Timer, uefi::TimerType::Periodic, PointerTimerPeriod.count());
    state_.Drawing = false;
  }

 private:
  PointerScreenState& state_;
  bool paused_;
};

struct PointerSprite {
  Point Position;
  PixelView Pixels;
};

// Nothing until a pointer driver has filled in its part of the state.
std::optional<PointerSprite> ReadPointer(const PointerScreenState& state) {
  if (gPointerProtocol == nullptr || state.X == nullptr || state.Y == nullptr) return std::nullopt;
  const Size size{static_cast<uint16_t>(state.ImageWidth), static_cast<uint16_t>(state.ImageHeight)};
  // The low 16 bits are read as signed, so 0xFFFF becomes -1 and the image may begin outside the
  // screen.
  return PointerSprite{{static_cast<int16_t>(*state.X), static_cast<int16_t>(*state.Y)},
                       state.Image != nullptr ? PixelView{state.Image, size, size.Width} : PixelView{}};
}

// Along one axis: the window jumps to the end of the screen that the pointer pushes towards.
int ScrolledView(int view, int pointer, int window, int screen) {
  // With a window of 800 on a screen of 1024, a pointer at 781 moves the view from 0 to 224. It
  // stays there until the pointer is below 244, and then returns to 0.
  if (pointer > view + window - ScrollMargin) return std::max(screen - window, 0);
  return pointer < view + ScrollMargin ? 0 : view;
}

void FollowPointerScroll(ScreenContext& screen, Point pointer) {
  const Size window = ScreenSize();
  const Point view{ScrolledView(screen.View.X, pointer.X, window.Width, screen.Extent().Width),
                   ScrolledView(screen.View.Y, pointer.Y, window.Height, screen.Extent().Height)};
  // The picture itself is the same after a move, but every pixel of the display now shows another
  // part of it.
  if (std::exchange(screen.View, view) != view) screen.Picture.MarkAllChanged();
}

void SendToDisplay(ScreenContext& screen, const Rect& changed, const PointerSprite& pointer) {
  const Rect area = changed.Intersection(Rect::At(screen.View, ScreenSize()));
  if (area.IsEmpty()) return;
  PixelView source = screen.Shown();
  if (!Rect::At(pointer.Position, pointer.Pixels.Extent()).Intersection(area).IsEmpty()) {
    // Painted into the picture itself, the pointer would stay behind as a trail when it moves on.
    const Canvas copy = screen.Picture.WorkingCopy(area);
    DrawLayerToBuffer(copy, pointer.Position, pointer.Pixels, MixKeyed);
    source = copy;
  }
  const Point to = area.Origin() - screen.View;
  // The source pointer is already at the area's first pixel, hence the zero source coordinates.
  // The row length is that of the whole screen, which the working copy must share. Blt takes a
  // mutable buffer, but only reads it in this direction.
  gConsoleGop->Blt(gConsoleGop, const_cast<Pixel*>(source.At(area.Origin())), uefi::BltOperation::BufferToVideo, 0, 0,
                   to.X, to.Y, area.Width, area.Height, screen.Extent().Width * sizeof(Pixel));
}

}  // namespace

FastTimerTick::FastTimerTick() {
  auto* timer = LocateProtocol<uefi::TimerArch>();
  uint64_t period = 0;
  if (timer == nullptr || IsError(timer->GetTimerPeriod(timer, &period))) return;
  // Stays empty if any step fails, and the destructor then leaves the timer as it is.
  if (!IsError(timer->SetTimerPeriod(timer, FastTickPeriod.count()))) periodBefore_ = period;
}

FastTimerTick::~FastTimerTick() {
  auto* timer = LocateProtocol<uefi::TimerArch>();
  if (timer != nullptr && periodBefore_) timer->SetTimerPeriod(timer, *periodBefore_);
}

Status CreateScreenContext() {
  if (gScreen) return Status::AlreadyStarted;
  if (gConsoleGop == nullptr) LocateConsoleGop();
  if (gConsoleGop == nullptr) return Status::Unsupported;

  const Size mode = ScreenSize();
  const Size size{std::max(mode.Width, BasicResolution.Width), std::max(mode.Height, BasicResolution.Height)};
  Owned<ScreenContext> screen = TRY(Make<ScreenContext>());
  screen->Picture = TRY(Composition::Create(size));
  screen->Virtual = size != mode;
  // These addresses point into the context and its picture, so the picture must exist by now.
  // Handing the context to gScreen moves only the owner, not the object.
  screen->PointerState = {.ShownPixels = screen->Shown().At({}), .ViewX = &screen->View.X, .ViewY = &screen->View.Y};
  gScreen = std::move(screen);
  return Status::Success;
}

void DestroyScreenContext() {
  const TplScope guard{ScreenTpl};
  // Members go in reverse order: the screen's own layers leave the stack, the stack frees its
  // one-shots, and only then do the cached images go that those layers may show.
  gScreen.reset();
}

void RedrawScreen() {
  const TplScope guard{ScreenTpl};
  // Tested under the guard, so that the screen cannot vanish between the test and its use.
  if (!gScreen) return;
  ScreenContext& screen = *gScreen;
  // Declared after the guard, so the pointer's timer is restarted before the priority drops again.
  const PointerPause pause{screen.PointerState};
  const auto pointer = ReadPointer(screen.PointerState);
  if (screen.Virtual && pointer) FollowPointerScroll(screen, pointer->Position);

  screen.Picture.Compose(screen.Layers);
  screen.Picture.TakeChanges([&](const Rect& area) { SendToDisplay(screen, area, pointer.value_or(PointerSprite{})); });
  screen.Layers.FinishRedraw();
}

}  // namespace tavrel
