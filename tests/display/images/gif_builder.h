#pragma once

#include "display/pixels.h"
#include "tests/support/bit_writer.h"

namespace tavrel {

// Writes small GIF files. Entry n of the global palette is the pixel n, so that a picture shows its indexes.
class GifBuilder {
 public:
  struct Options {
    bool Interlaced = false;
    // A palette of its own, in which entry n is the pixel 0x100 + n.
    bool LocalPalette = false;
    int MinimumCodeSize = 4;
  };

  explicit GifBuilder(Size canvas) : file_{'G', 'I', 'F', '8', '9', 'a'} {
    Words({canvas.Width, canvas.Height}).Raw({SixteenColors, 0, 0}).Palette(0);
  }

  GifBuilder& Control(int centiseconds, std::optional<uint8_t> transparent = {}) {
    return Raw({0x21, 0xF9, 4, transparent.has_value()}).Words({centiseconds}).Raw({transparent.value_or(0), 0});
  }

  // A clear code goes before each index, so the codes never grow.
  GifBuilder& Frame(Rect area, const std::vector<int>& indexes, Options options) {
    Raw({0x2C}).Words({area.X, area.Y, area.Width, area.Height});
    file_.push_back((options.LocalPalette ? SixteenColors : 0) | (options.Interlaced ? 0x40 : 0));
    if (options.LocalPalette) Palette(1);
    const int codeSize = options.MinimumCodeSize + 1;
    const int clearCode = 1 << options.MinimumCodeSize;
    BitWriter bits;
    for (const int index : indexes) bits.Field(clearCode, codeSize).Field(index, codeSize);
    file_.push_back(options.MinimumCodeSize);
    for (const uint8_t byte : Bytes(bits.Field(clearCode + 1, codeSize))) Raw({1, byte});
    return Raw({0});
  }
  GifBuilder& Frame(Rect area, const std::vector<int>& indexes) { return Frame(area, indexes, {}); }

  GifBuilder& Raw(const Bytes& bytes) {
    file_.insert(file_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  Bytes End() { return Raw({0x3B}).file_; }

 private:
  static constexpr uint8_t SixteenColors = 0x83;

  GifBuilder& Words(std::initializer_list<int> words) {
    for (const uint16_t word : words) Raw(ToBytes(BytesOf(word)));
    return *this;
  }
  void Palette(uint8_t green) {
    for (uint8_t blue = 0; blue < 16; ++blue) Raw({0, green, blue});
  }

  Bytes file_;
};

}  // namespace tavrel
