// FreeType takes its memory from the firmware's pool.
#pragma once

#include "base/list.h"
#include "base/scope.h"

namespace tavrel {

// FreeType 2.12 crashes when it cannot have the two blocks of a face's interpreter, which it asks for with the
// face's first glyph. While a reserve lives, small requests that the pool refuses are served from it.
class FreeTypeReserve : Pinned {
 public:
  FreeTypeReserve();
  ~FreeTypeReserve();

  bool IsComplete() const { return std::ranges::none_of(blocks_, &Buffer::empty); }
  // Null when there is no such block.
  void* Take(size_t size);

 private:
  std::array<Buffer, 2> blocks_;
};

}  // namespace tavrel
