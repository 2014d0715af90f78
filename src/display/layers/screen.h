// The graphical screen: a stack of layers, and the redraw that brings them to the display.
#pragma once

#include "display/layers/composition.h"
#include "display/layers/display_theme.h"
#include "protocols/pointer.h"

namespace tavrel {

// Timers draw too, so the stack is changed and drawn at this priority only.
inline constexpr Tpl ScreenTpl = Tpl::Notify;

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

  FontSize BaseFont() const { return Theme.BaseFont; }
  int ItemHeight() const { return BaseFont().LineHeight(); }

  Composition Picture;
  // A smaller display shows a window of the screen, with its corner at View, which follows the pointer.
  bool Virtual = false;
  Point View;
  PointerScreenState PointerState{};
  FastTimerTick Tick;

  DisplayTheme Theme;
  FontSize LanguageFont;  // Of the page tabs.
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
