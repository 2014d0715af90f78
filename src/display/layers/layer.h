#pragma once

#include "base/scope.h"
#include "display/drawing/mixing.h"
#include "display/layers/volume_images.h"

namespace tavrel {

class LayerList;

// What a redraw does to a layer that it has drawn. What it drew stays on the screen until something covers it.
enum class AfterDraw : uint8_t { Hide, StayVisible };

// A rectangle of pixels in the screen's stack. Keep one as a member: it leaves the stack when it is destroyed.
// It may lie partly or wholly outside the screen, and may have no pixels.
class Layer : Pinned {
 public:
  Point Position;
  Mixing Mix;
  AfterDraw Afterwards = AfterDraw::Hide;

  constexpr Layer() = default;
  ~Layer() { Remove(); }

  // Puts the layer at `area`, with new transparent pixels.
  Status Allocate(const Rect& area);
  void SetPixels(Bitmap pixels);
  // Shows the cache's own pixels, by their alpha if they have any. They last as long as the screen.
  void SetImage(const CachedImage& image);
  // Puts the layer at `area`. Its next redraw draws nothing, but takes what lies beneath it as its pixels; from
  // then on it paints that background back.
  Status SnapshotAt(const Rect& area);

  // Ask again for every change, and do not keep the canvas: this is how the screen learns that the pixels changed.
  // A cached image cannot be edited, and gives an empty canvas.
  Canvas Edit();
  PixelView Pixels() const { return image_ != nullptr ? *image_ : pixels_; }
  Rect Bounds() const { return Rect::At(Position, Pixels().Extent()); }
  bool IsEmpty() const { return Bounds().IsEmpty(); }
  bool AwaitsSnapshot() const { return awaitsSnapshot_; }

  // Has the next redraw draw it, at its place in the stack. The first time, that place is the top.
  void Show();
  // The same, but always on top.
  void Raise();
  void Hide() { visible_ = false; }
  void Remove();
  bool IsVisible() const { return visible_; }
  bool IsOnScreen() const { return list_ != nullptr; }

 private:
  friend class Composition;
  friend class LayerList;

  Bitmap pixels_;
  const CachedImage* image_ = nullptr;
  uint64_t edition_ = 0;  // Never the same for two different contents of pixels_.
  bool visible_ = false;
  bool awaitsSnapshot_ = false;
  bool oneShot_ = false;

  LayerList* list_ = nullptr;
  Layer* below_ = nullptr;
  Layer* above_ = nullptr;
};

// The stack of a screen. It owns the one-shot layers only.
class LayerList : Pinned {
 public:
  constexpr LayerList() = default;
  ~LayerList();

  void Add(Layer& layer);
  void AddOneShot(Owned<Layer> layer);
  void Remove(Layer& layer);
  // Hides or frees the visible layers, as each asks.
  void FinishRedraw();

  Layer* Bottom() const { return bottom_; }
  size_t Count() const;

 private:
  Layer* bottom_ = nullptr;
  Layer* top_ = nullptr;
};

// One-shot layers: the next redraw draws them on top of what was shown so far, and then frees them.
void ShowOnce(Owned<Layer> layer);
Status ShowOnce(Point position, Bitmap pixels, const Mixing& mixing = MixKeyed);
Status ShowOnce(Point position, const CachedImage& image);

}  // namespace tavrel
