#pragma once

#include "tests/support/support.h"

namespace tavrel {

// Packs bit fields from the low end of each byte, as DEFLATE and GIF do.
class BitWriter {
 public:
  BitWriter& Field(uint32_t value, int width) {
    for (int bit = 0; bit < width; ++bit, ++count_) {
      if (count_ % 8 == 0) bytes_.push_back(0);
      bytes_.back() |= (value >> bit & 1) << count_ % 8;
    }
    return *this;
  }
  // A Huffman code starts with its highest bit.
  BitWriter& Code(uint32_t code, int length) {
    while (length-- > 0) Field(code >> length, 1);
    return *this;
  }

  operator Bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  size_t count_ = 0;
};

}  // namespace tavrel
