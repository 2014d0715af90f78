#include "display/images/gif.h"

#include "tests/fuzz/image_check.h"

namespace tavrel {
namespace {

// Plays an animation to its end, and once more from its start.
Result<Bitmap> Play(ByteSpan file) {
  auto [picture, stream] = TRY(DecodeGif(file));
  for (int round = 0; stream && round < 2; ++round) {
    do {
      const Rect changed = TRY(stream->Advance(picture));
      if (changed.Intersection(picture.Bounds()) != changed) std::abort();
    } while (stream->Delay().count() != 0);
    stream->Rewind();
  }
  return std::move(picture);
}

}  // namespace
}  // namespace tavrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tavrel::CheckDecoder(tavrel::Play, {data, size});
}
