#include "ui/widgets/progress_bar.h"

#include "base/format.h"
#include "display/drawing/shapes.h"
#include "display/fonts/text_images.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

constexpr Pixel FilledColor = 0x14778A;
constexpr Pixel ShadeColor = 0xAAAAAA;
constexpr Pixel EmptyColor = 0x343434;
constexpr Pixel TextColor = 0xF5F5F5;
constexpr int SmallerFont = 2;

// The filled part turns greyer towards the bottom, in ten bands.
Pixel FilledRowColor(int row, int height) {
  constexpr std::array<uint8_t, 10> BandAlphas{0, 5, 10, 30, 50, 70, 90, 120, 130, 150};
  const int bandHeight = height / static_cast<int>(BandAlphas.size());
  int band = BandAlphas.size() - 1;
  while (band > 0 && row <= band * bandHeight) --band;
  return AlphaBlendPixel(ShadeColor, FilledColor, BandAlphas[band]);
}

}  // namespace

void ProgressBar::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  rendered_ = false;
}

void ProgressBar::SetProgress(uint32_t total, uint32_t current) {
  current = std::min(current, total);
  if (total != total_ || current != current_) rendered_ = false;
  total_ = total;
  current_ = current;
}

Status ProgressBar::Draw() {
  if (!rendered_) TRY(Render());
  rendered_ = true;
  layer_.Raise();
  return Status::Success;
}

int ProgressBar::Share(int whole) const {
  return total_ != 0 ? static_cast<int>(int64_t{whole} * current_ / total_) : 0;
}

Status ProgressBar::Render() {
  Bitmap bar = TRY(AllocFilledBitmap(bounds_.Extent(), EmptyColor));
  for (int row = 0; row < bar.Height; ++row)
    DrawHLine(bar, {0, row}, Share(bar.Width), FilledRowColor(row, bar.Height));

  // Of an untold whole there is no share to tell.
  if (total_ != 0) {
    const FontSize font{gScreen->BaseFont().Width - SmallerFont, gScreen->BaseFont().Height - SmallerFont};
    const auto text = TRY(RenderStringImage(TRY(Format(u"%d%%", Share(100))), font, TextColor));
    BlendRectToBuffer(bar, bar.Bounds().Centered(text.Extent()).Origin(), text);
  }
  layer_.Position = bounds_.Origin();
  layer_.Mix = MixOpaque;
  layer_.SetPixels(std::move(bar));
  return Status::Success;
}

}  // namespace tavrel
