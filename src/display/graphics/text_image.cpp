#include "display/graphics/text_image.h"

#include "core/hii/protocols.h"

namespace tavrel {
namespace {

// The font service tells a text's size only by drawing it, into an image of its own making.
// It refuses to draw transparently into such an image.
Result<Size> MeasureLine(const String& text, const uefi::FontDisplayInfo& font) {
  uefi::ImageOutput* scratch = nullptr;
  uefi::TextRowInfo* rowInfo = nullptr;
  size_t rowCount = 0;
  const Status status =
      gHiiFont->StringToImage(gHiiFont, 0, text.CString(), &font, &scratch, 0, 0, &rowInfo, &rowCount, nullptr);
  const Owned<uefi::ImageOutput> image{scratch};
  const Owned<Pixel> pixels{image ? image->Bitmap : nullptr};
  const auto rows = List<uefi::TextRowInfo>::Adopt(rowInfo, rowCount);
  TRY(status);
  if (rows.empty() || rows[0].LineWidth == 0) return Status::NotFound;
  return Size{static_cast<uint16_t>(rows[0].LineWidth), static_cast<uint16_t>(rows[0].LineHeight)};
}

}  // namespace

Result<Bitmap> HiiStringToImage(StringView text, Pixel foreground, Pixel background) {
  using namespace uefi::FontInfoMask;
  const uefi::FontDisplayInfo font{foreground, background, SystemFont | SystemSize | SystemStyle, {}};
  const String terminated = TRY(String::From(text));
  const Size size = TRY(MeasureLine(terminated, font));

  Bitmap picture{size.Width, size.Height,
                 TRY(List<Pixel>::Uninitialized(static_cast<size_t>(size.Width) * size.Height))};
  std::ranges::fill(picture.Pixels, background);
  uefi::ImageOutput target{
      static_cast<uint16_t>(size.Width), static_cast<uint16_t>(size.Height), {picture.Pixels.data()}};
  uefi::ImageOutput* image = &target;
  TRY(gHiiFont->StringToImage(gHiiFont, uefi::TextOutFlag::Transparent, terminated.CString(), &font, &image, 0, 0,
                              nullptr, nullptr, nullptr));
  return picture;
}

}  // namespace tavrel
