#include "display/graphics/bmp_writer.h"

#include "display/images/bmp.h"

namespace tavrel {

Result<Buffer> EncodeBmp(const Bitmap& picture) {
  constexpr size_t PixelSize = 3;
  const size_t stride = BmpStride(picture.Width, PixelSize * 8);
  const size_t imageSize = stride * picture.Height;
  auto file = TRY(Buffer::WithSize(sizeof(BmpHeader) + imageSize));
  TRY(WriteAt(file, 0,
              BmpHeader{.Signature = BmpHeader::Magic,
                        .FileSize = static_cast<uint32_t>(file.size()),
                        .PixelOffset = sizeof(BmpHeader),
                        .InfoSize = BmpHeader::BasicInfoSize,
                        .Width = static_cast<uint32_t>(picture.Width),
                        .Height = static_cast<uint32_t>(picture.Height),
                        .Planes = 1,
                        .BitsPerPixel = PixelSize * 8,
                        .ImageSize = static_cast<uint32_t>(imageSize)}));

  for (int y = 0; y < picture.Height; ++y) {
    auto out = file.begin() + (file.size() - stride * (y + 1));
    for (const Pixel& pixel : picture.Row(y)) out = std::ranges::copy(BytesOf(pixel).first<PixelSize>(), out).out;
  }
  return file;
}

}  // namespace tavrel
