#include "display/images/image_decoder.h"

#include "display/images/jpeg.h"
#include "display/images/pcx.h"
#include "display/images/png.h"

namespace tavrel {

ImageFormat GetImageFormat(ByteSpan file) {
  if (IsGif(file)) return ImageFormat::Gif;
  if (IsJpeg(file)) return ImageFormat::Jpeg;
  if (IsPcx(file)) return ImageFormat::Pcx;
  if (IsPng(file)) return ImageFormat::Png;
  return ImageFormat::Other;
}

Result<Bitmap> DecodeImageToBlt(ByteSpan file) {
  switch (GetImageFormat(file)) {
    case ImageFormat::Gif: return TRY(DecodeGif(file)).Picture;
    case ImageFormat::Jpeg: return DecodeJpegToBlt(file);
    case ImageFormat::Pcx: return DecodePcxToBlt(file);
    case ImageFormat::Png: return DecodePngToBlt(file);
    case ImageFormat::Other: break;
  }
  return Status::Unsupported;
}

Result<DecodedImage> DecodeImage(ByteSpan file) {
  const ImageFormat format = GetImageFormat(file);
  if (format == ImageFormat::Gif) return DecodeGif(file);
  return DecodedImage{TRY(format == ImageFormat::Other ? DecodeBmpToBlt(file) : DecodeImageToBlt(file))};
}

}  // namespace tavrel
