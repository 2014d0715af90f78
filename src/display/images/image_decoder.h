// From the bytes of an image file to pixels. No file is trusted. Only a PNG gives its pixels a meaningful alpha byte;
// in all others it is 0. What cannot be decoded is Unsupported, or ProtocolError for a PNG.
#pragma once

#include "display/images/bmp.h"
#include "display/images/gif.h"

namespace tavrel {

// BMP files are among the others.
enum class ImageFormat { Gif = 1, Jpeg, Pcx, Png, Other = 6 };

ImageFormat GetImageFormat(ByteSpan file);

// A GIF, JPEG, PCX or PNG file, but no BMP. Of an animation it gives the picture that is shown first.
Result<Bitmap> DecodeImageToBlt(ByteSpan file);

// A file of any of the five formats. Nothing in the result refers to `file`.
Result<DecodedImage> DecodeImage(ByteSpan file);

}  // namespace tavrel
