/*
 * Every face that a pack of arbitrary bytes yields must point at data wholly within that pack.
 */
#include "display/fonts/font_pack.h"

#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  for (const PackedFace& face : ParseFontPack({data, size}).ValueOr({})) {
    if (face.Data.data() < data || face.Data.data() + face.Data.size() > data + size) __builtin_trap();
  }
  return 0;
}
