#pragma once

#include "display/images/raster.h"

namespace tavrel {

// The file header and the information header, which later versions of the format extend.
struct [[gnu::packed]] BmpHeader {
  static constexpr uint16_t Magic = 'B' | 'M' << 8;
  static constexpr uint32_t FileHeaderSize = 14;
  static constexpr uint32_t BasicInfoSize = 40;

  uint16_t Signature;
  uint32_t FileSize;
  uint32_t Reserved;
  uint32_t PixelOffset;

  uint32_t InfoSize;
  uint32_t Width;
  uint32_t Height;  // Rows run from the bottom up.
  uint16_t Planes;
  uint16_t BitsPerPixel;
  uint32_t Compression;
  uint32_t ImageSize;
  uint32_t PixelsPerMetreX;
  uint32_t PixelsPerMetreY;
  uint32_t ColorsUsed;
  uint32_t ColorsImportant;
};
static_assert(sizeof(BmpHeader) == BmpHeader::FileHeaderSize + BmpHeader::BasicInfoSize);

// Each row is padded to whole 32-bit words.
constexpr size_t BmpStride(size_t width, size_t bitsPerPixel) { return DivideRoundingUp(width * bitsPerPixel, 32) * 4; }

// An uncompressed, bottom-up BMP file of 1, 4, 8, 24 or 32 bits a pixel. Anything else is Unsupported.
Result<Bitmap> DecodeBmpToBlt(ByteSpan file);

}  // namespace tavrel
