// Update images for the reference board, as tools/flash_image.py makes them.
#pragma once

#include "tests/support/support.h"

namespace tavrel {

struct RomSpec {
  uint8_t Minor = 30;  // Of version 1; the board runs 1.20.
  uint8_t MinimumMinor = 0;
  bool Foreign = false;
  bool Forged = false;
  Bytes FlashDriver;  // The code of its own, if it has one.
};

Bytes MakeRomImage(const RomSpec& spec = {});
Bytes InCapsule(const Bytes& image, uint16_t imageOffset = 0x1000);
Bytes WithTrailer(const Bytes& image, uint32_t imageOffset = 0x400);

}  // namespace tavrel
