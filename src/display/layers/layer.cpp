/*
 * Keeps the stack of layers as a doubly linked list from bottom to top, together with the pixels
 * of each layer. A layer joins at its first Show and keeps its place while hidden; Raise unlinks
 * it and adds it again on top. New contents get a new edition number. After a redraw, FinishRedraw
 * hides the layers that ask for it and frees the one-shots.
 */
#include "display/layers/layer.h"

#include "display/layers/screen.h"

namespace tavrel {
namespace {

// Shared by all layers, so two of them never get the same number either. Only layers that never
// had contents share the initial 0.
uint64_t gLastEdition;

}  // namespace

Status Layer::Allocate(const Rect& area) {
  SetPixels(TRY(AllocTransparentBuffer(area.Extent())));
  Position = area.Origin();
  return Status::Success;
}

void Layer::SetPixels(Bitmap pixels) {
  const TplScope guard{ScreenTpl};
  pixels_ = std::move(pixels);
  image_ = nullptr;
  edition_ = ++gLastEdition;
  awaitsSnapshot_ = false;
}

void Layer::SetImage(const CachedImage& image) {
  // Has to come first, since it also clears image_.
  SetPixels({});
  image_ = &image;
  Mix.PerPixelAlpha = image.HasAlpha;
}

Status Layer::SnapshotAt(const Rect& area) {
  TRY(Allocate(area));
  Mix = MixOpaque;
  // Has to come last: Allocate ends in SetPixels, which clears the flag.
  awaitsSnapshot_ = true;
  return Status::Success;
}

Canvas Layer::Edit() {
  edition_ = ++gLastEdition;
  return pixels_;
}

void Layer::Show() {
  if (!IsOnScreen() && gScreen) gScreen->Layers.Add(*this);
  visible_ = true;
}

void Layer::Raise() {
  Remove();
  Show();
}

void Layer::Remove() {
  if (IsOnScreen()) list_->Remove(*this);
}

LayerList::~LayerList() {
  // Remove moves bottom_ up, which ends the loop. Layers owned elsewhere live on with a null
  // list_, so their destructors do not reach for the freed list.
  while (Layer* layer = bottom_) {
    Remove(*layer);
    layer->image_ = nullptr;  // The cache ends with the screen.
    if (layer->oneShot_) PoolDeleter{}(layer);
  }
}

void LayerList::Add(Layer& layer) {
  const TplScope guard{ScreenTpl};
  layer.list_ = this;
  // With A on top, adding B makes A its below_ and B the above_ of A. In an empty stack there is
  // no A, and bottom_ is set instead.
  layer.below_ = std::exchange(top_, &layer);
  (layer.below_ != nullptr ? layer.below_->above_ : bottom_) = &layer;
}

void LayerList::AddOneShot(Owned<Layer> layer) {
  layer->Remove();
  layer->oneShot_ = layer->visible_ = true;
  Add(*layer.release());
}

void LayerList::Remove(Layer& layer) {
  const TplScope guard{ScreenTpl};
  (layer.below_ != nullptr ? layer.below_->above_ : bottom_) = layer.above_;
  (layer.above_ != nullptr ? layer.above_->below_ : top_) = layer.below_;
  layer.below_ = layer.above_ = nullptr;
  layer.list_ = nullptr;
}

void LayerList::FinishRedraw() {
  for (Layer* next = bottom_; next != nullptr;) {
    // Steps on before the layer may be freed, as its links go with it.
    Layer* layer = std::exchange(next, next->above_);
    if (layer->Afterwards == AfterDraw::Hide) layer->Hide();
    if (layer->oneShot_) PoolDeleter{}(layer);
  }
}

size_t LayerList::Count() const {
  size_t count = 0;
  for (const Layer* layer = bottom_; layer != nullptr; layer = layer->above_) ++count;
  return count;
}

void ShowOnce(Owned<Layer> layer) {
  // Without a screen the layer is freed on return, and the overloads below still report success.
  if (gScreen) gScreen->Layers.AddOneShot(std::move(layer));
}

Status ShowOnce(Point position, Bitmap pixels, const Mixing& mixing) {
  Owned<Layer> layer = TRY(Make<Layer>());
  layer->Position = position;
  layer->Mix = mixing;
  layer->SetPixels(std::move(pixels));
  ShowOnce(std::move(layer));
  return Status::Success;
}

Status ShowOnce(Point position, const CachedImage& image) {
  Owned<Layer> layer = TRY(Make<Layer>());
  layer->Position = position;
  layer->SetImage(image);
  ShowOnce(std::move(layer));
  return Status::Success;
}

}  // namespace tavrel
