#pragma once

#include "display/layers/layer.h"

namespace tavrel {

inline int gOpenPopupCount;

// An opaque layer, not yet on the screen, with what the display shows in `area`.
Result<Owned<Layer>> CaptureScreenToLayer(const Rect& area);

// What a popup covers: saved once, and put back when the popup closes. Saving again does nothing, so a popup may
// ask at every draw.
class Backdrop : Pinned {
 public:
  constexpr Backdrop() = default;
  ~Backdrop() { Restore(); }

  Status Save(const Rect& window);
  // Counts in gOpenPopupCount until restored.
  void CountAsPopup();
  // Saves and counts. The first of the open popups saves the whole screen and blurs it, with the help area emptied
  // unless the window covers a part of it. That takes a redraw: layers that wait for one, such as the help text, stand
  // sharp on the blur.
  Status BlurScreenBehindDialog(const Rect& window, bool sharpHelp = true);

  // Redraws the screen at once.
  void Restore();
  // Nothing will be put back.
  void Discard() { saved_.reset(); }

  bool IsSaved() const { return saved_ != nullptr; }

 private:
  Owned<Layer> saved_;
  bool counted_ = false;
};

}  // namespace tavrel
