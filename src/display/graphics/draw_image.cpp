#include "display/graphics/draw_image.h"

#include "display/graphics/console_graphics.h"
#include "display/images/gif_animation.h"
#include "display/images/image_decoder.h"

namespace tavrel {

Result<DrawnImage> DrawImageAt(ByteSpan file, Placement placement, Point offset, ModeChange modeChange) {
  LocateConsoleGop();
  if (gConsoleGop == nullptr) return Status::Unsupported;
  DecodedImage image = TRY(DecodeImage(file));
  const Size size = image.Picture.Extent();

  // When the mode cannot be set, the picture is drawn in the one that there is.
  const bool tooLarge = size.Width > ScreenSize().Width || size.Height > ScreenSize().Height;
  if (tooLarge && modeChange == ModeChange::Allowed) SelectGopModeNearest(size);
  gModeSize = ScreenSize();

  ComputeImagePlacement(image.Picture, placement, offset);
  StartGifAnimation(std::move(image), placement, offset);
  return DrawnImage{size, GetImageFormat(file) == ImageFormat::Gif};
}

}  // namespace tavrel
