// The graphical screen: a stack of layers, and the redraw that brings them to the display.
#pragma once

#include "display/layers/composition.h"
#include "protocols/pointer.h"

namespace tavrel {

// Timers draw too, so the stack is changed and drawn at this priority only.
inline constexpr Tpl ScreenTpl = Tpl::Notify;

// What the standing layers and the small one-shot layers look like on one class of screen.
struct ScreenArtwork {
  Guid Background{};
  Guid Footer{};
  Guid Dialog{};  // Behind the help text.
  Guid Highlight{};
  Point DialogPosition;
  std::array<Pixel, 4> ShadedBar{};  // Its rows from the top, with alpha.
};

// Makes the system's timer tick fast enough for smooth input, for as long as it lives.
class FastTimerTick : Pinned {
 public:
  FastTimerTick();
  ~FastTimerTick();

 private:
  std::optional<uint64_t> periodBefore_;
};

struct ScreenContext : Pinned {
  // The graphics mode's size, but at least BasicResolution.
  Size Extent() const { return Picture.Pixels().Extent(); }
  Rect Bounds() const { return Picture.Pixels().Bounds(); }
  // What the display shows, without the pointer.
  PixelView Shown() const { return Picture.Pixels(); }

  Composition Picture;
  // A smaller display shows a window of the screen, with its corner at View, which follows the pointer.
  bool Virtual = false;
  Point View;
  PointerScreenState PointerState{};
  FastTimerTick Tick;

  ScreenArtwork Artwork;
  ImageCache Images;
  LayerList Layers;

  Layer BackgroundLayer;
  Layer BackLayer;  // Right above the background: the blurred screen behind a popup.
  Layer FrameLayer;
  Layer FooterLayer;
  Layer DialogSnapshotLayer;
  Layer DialogLayer;
};

// Null while no graphical screen runs.
inline constinit Owned<ScreenContext> gScreen;

// A bare screen without layers; most callers want InitGraphicsUi. Status::Unsupported without a graphics output,
// Status::AlreadyStarted while there is one.
Status CreateScreenContext();
void DestroyScreenContext();

// Draws the visible layers and sends what changed to the display.
void RedrawScreen();

}  // namespace tavrel
