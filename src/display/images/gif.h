#pragma once

#include <chrono>

#include "display/images/raster.h"

namespace tavrel {

bool IsGif(ByteSpan file);

// Paints the frames of a GIF file over each other; disposal methods are not applied. It keeps its own copy of the file.
class GifStream {
 public:
  static Result<Owned<GifStream>> Open(ByteSpan file);

  // The size of the canvas that the frames are painted on.
  Size Extent() const { return extent_; }

  // Paints up to and including the next frame that has a delay, and returns the part of the canvas that this covered.
  // A damaged frame is an error and is not painted; those before it stay.
  Result<Rect> Advance(Bitmap& canvas);
  // How long the picture from the last Advance is to be shown; zero when that reached the end of the file.
  std::chrono::milliseconds Delay() const { return delay_; }
  bool HasPaintedFrame() const { return hasPaintedFrame_; }
  void Rewind() { position_ = firstBlock_; }

 private:
  Status ReadExtension(ByteReader& in);
  Result<Rect> PaintFrame(ByteReader& in, Bitmap& canvas);

  Buffer file_;
  Size extent_;
  size_t firstBlock_ = 0;
  size_t position_ = 0;
  std::optional<Palette> globalPalette_;
  Palette palette_{};
  std::optional<uint8_t> transparentIndex_;
  std::chrono::milliseconds delay_{};
  bool hasPaintedFrame_ = false;
};

struct DecodedImage {
  Bitmap Picture;
  // What paints the pictures that follow; null for a still image.
  Owned<GifStream> Animation;
};

// An animation starts out with its second frame over its first. A file that is damaged after its first frame gives a
// still picture; one that is damaged earlier is Unsupported.
Result<DecodedImage> DecodeGif(ByteSpan file);

}  // namespace tavrel
