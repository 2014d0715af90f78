// An image file is too large to be fuzzed whole, so the input gives the pieces that are parsed: the file's length
// beyond that of a bare image, its first and its last bytes, and the start of the flash driver's volume.
#include "online/flarion/rom_image.h"

#include "online/flarion/memory_volume.h"
#include "protocols/flarion.h"
#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t EndSize = 32;
  sim::UsePoolOnly();
  ByteReader in{{data, size}};
  const uint16_t extra = in.U16().ValueOr(0);
  const ByteSpan first = in.Bytes(EndSize).ValueOr({});
  const ByteSpan last = in.Bytes(EndSize).ValueOr({});

  // It ends where its block does, so that the sanitizer sees a read beyond it.
  static Bytes block(FlashSize + UINT16_MAX);
  const MutableByteSpan file = std::span{block}.last(FlashSize + extra);
  CopyBytes(file, first);
  CopyBytes(file.last(EndSize), last);
  if (const auto image = UnwrapRomImage(file)) {
    if (image->size() < FlashSize || image->data() < file.data() || &image->back() > &file.back()) __builtin_trap();
  }

  const auto volume = MemoryVolume::CopyFrom(in.Rest());
  if (!volume) return 0;
  const MemoryVolume* blocks = volume->get();
  Bytes read(size);
  for (size_t lba = 0, length = 0, left = 0; !IsError(blocks->GetBlockSize(blocks, lba, &length, &left)); ++lba) {
    blocks->Read(blocks, lba, extra, &length, read.data());
  }
  return 0;
}
