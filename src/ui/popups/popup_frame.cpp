#include "ui/popups/popup_frame.h"

#include "display/drawing/panels.h"
#include "display/fonts/text_images.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

struct FrameMetrics {
  Rect Bounds;
  int EdgeRows;
  int GradientRows;
  FontSize TitleFont;
  Point Title;
  Rect CloseButton;  // Within the frame.
};
constexpr Themed<FrameMetrics> Metrics{
    .FullHd = {.Bounds = {0, 65, 1920, 960},
               .EdgeRows = 7,
               .GradientRows = 380,
               .TitleFont = {28, 28},
               .Title = {45, 100},
               .CloseButton = {1881, 6, 37, 34}},
    .Basic = {.Bounds = {0, 50, 1024, 680},
              .EdgeRows = 3,
              .GradientRows = 200,
              .TitleFont = {18, 18},
              .Title = {20, 75},
              .CloseButton = {1001, 4, 21, 24}},
};

// Rows with their alpha, from the outside in and from the top.
constexpr std::array<Pixel, 7> EdgeRamp{0x1E085F72, 0x3C085F72, 0xFF085F72, 0x3C085F72, 0x1E085F72};
constexpr std::array<Pixel, 6> UnderlineRamp{0x21FAFAFA, 0x4AFAFAFA, 0xFFC4C4C4, 0xFF141414, 0xFF292929, 0x251B1B1B};

constexpr Pixel TitleColor = 0xF5F5F5;
constexpr Pixel ShadowColor = 0x646464;
constexpr int TitleMargin = 3;
constexpr int UnderlineGap = 2;
constexpr int CloseButtonRadius = 5;

void BlendRow(Canvas canvas, int row, Pixel color) {
  TintRect(canvas, {0, row, canvas.Width(), 1}, color, AlphaOf(color));
}

}  // namespace

Status PopupFrame::Draw() {
  if (!gScreen) return Status::NotStarted;
  if (body_.IsEmpty()) {
    backdrop_.CountAsPopup();
    TRY(backdrop_.Save(Bounds()));
    TRY(PaintBody());
  }
  body_.Raise();
  if (look_.Style.Has(FrameStyle::Title)) {
    if (titleLayer_.IsEmpty()) PaintTitle();
    titleLayer_.Raise();
  }
  if (!look_.Style.Has(FrameStyle::CloseButton)) return Status::Success;
  if (closeButton_.Bounds().IsEmpty()) TRY(PaintCloseButton());
  return closeButton_.Draw();
}

// Keys belong to the page, wherever the pointer rests.
Response PopupFrame::HandleAction(Action& action) {
  return action.IsPointer() ? closeButton_.HandleAction(action) : Response::Ignored;
}

Rect PopupFrame::Bounds() { return Metrics->Bounds; }

void PopupFrame::SetTitle(String title) {
  title_ = std::move(title);
  titleLayer_.SetPixels({});
}

Status PopupFrame::PaintBody() {
  Bitmap pixels = TRY(CopyRectFromBuffer(gScreen->Shown(), Bounds()));
  const int edge = Metrics->EdgeRows / 2;
  const Canvas body = Canvas{pixels}.Part({0, edge, pixels.Width, pixels.Height - 2 * edge});
  if (look_.Style.Has(FrameStyle::Gradient)) {
    RenderStyledBox(body, body.Bounds(),
                    {.Style = {BoxStyle::VerticalGradient, BoxStyle::GradientOverWholeBox},
                     .Fill = look_.Body,
                     .GradientEnd = look_.BodyEnd,
                     .Range = {.Last = Metrics->GradientRows}});
  } else {
    Clear(body, look_.Body);
  }
  for (int row = 0; row < Metrics->EdgeRows; ++row) {
    BlendRow(pixels, row, EdgeRamp[row]);
    BlendRow(pixels, pixels.Height - 1 - row, EdgeRamp[row]);
  }
  body_.Position = Bounds().Origin();
  body_.Mix = MixOpaque;
  body_.SetPixels(std::move(pixels));
  return Status::Success;
}

Status PopupFrame::PaintTitle() {
  const FontSize font = look_.TitleFont.value_or(Metrics->TitleFont);
  const auto shadow = TRY(RenderStringImage(title_, font, ShadowColor));
  const bool underlined = look_.Style.Has(FrameStyle::Underline);
  const int below = underlined ? UnderlineGap + static_cast<int>(UnderlineRamp.size()) : TitleMargin;
  const Rect area = Rect::At(look_.Title.value_or(Metrics->Title), {shadow.Width + TitleMargin, shadow.Height + below});

  Bitmap pixels = TRY(BodyUnder(area));
  BlendRectToBuffer(pixels, {}, shadow);
  BlendRectToBuffer(pixels, {1, 1}, TRY(RenderStringImage(title_, font, TitleColor)));
  if (underlined) {
    for (int row = shadow.Height + UnderlineGap; const Pixel color : UnderlineRamp) BlendRow(pixels, row++, color);
  }
  titleLayer_.Position = area.Origin();
  titleLayer_.SetPixels(std::move(pixels));
  return Status::Success;
}

Status PopupFrame::PaintCloseButton() {
  const Rect themed = Metrics->CloseButton.MovedBy(Bounds().Origin());
  const Rect area = Rect::At(look_.CloseButton.value_or(themed.Origin()), themed.Extent());
  const auto paint = [&](PanelStyle style, Pixel color) -> Result<Bitmap> {
    Bitmap image = TRY(BodyUnder(area));
    TRY(DrawCloseButtonImage(image, {style, color, color, ShadowColor, White, CloseButtonRadius}));
    return image;
  };
  Bitmap normal = TRY(paint(PanelStyle::Shadow, 0xD2D2D2));
  closeButton_.SetOwnImages(std::move(normal), TRY(paint(PanelStyle::Glow, 0xFAFAFA)));
  closeButton_.SetPosition(area.Origin());
  return Status::Success;
}

Result<Bitmap> PopupFrame::BodyUnder(const Rect& area) const {
  return CopyRectFromBuffer(body_.Pixels(), Rect::At(area.Origin() - body_.Position, area.Extent()));
}

}  // namespace tavrel
