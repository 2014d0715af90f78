#include "ui/widgets/fading_balloon.h"

#include "display/fonts/draw_text.h"
#include "display/layers/screen.h"
#include "display/pointer.h"
#include "display/theme/themed.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

struct BalloonMetrics {
  int Left;
  int Bottom;
  int TextWidth;
};
constexpr Themed<BalloonMetrics> Metrics{
    .FullHd = {.Left = 1357, .Bottom = 996, .TextWidth = 515},
    .Basic = {.Left = 732, .Bottom = 718, .TextWidth = 250},
};
constexpr int TextAboveBottom = 25;
constexpr int Padding = 15;

constexpr uint8_t TicksBeforeFading = 13;
constexpr uint8_t TextFadeStep = 10;
constexpr uint8_t BoxFadeStep = 5;

}  // namespace

Status FadingBalloon::Show(StringView text) {
  Hide();
  const FontSize font = gScreen->BaseFont();
  const int height =
      static_cast<int>(TRY(WrapTextToPixelWidth(text, font, Metrics->TextWidth)).size()) * font.LineHeight();
  const Rect area{Metrics->Left, Metrics->Bottom - TextAboveBottom - height, Metrics->TextWidth, height};
  const Rect box = area.Inset(-Padding);

  text_.SetPixels(TRY(RenderTextBox(
      area.Extent(), text, {.Font = font, .Layout = {TextFlag::Wrap, TextFlag::Center}, .Color = HighlightTextColor})));
  text_.Position = area.Origin();
  box_.SetPixels(TRY(AllocFilledBitmap(box.Extent(), HighlightBackgroundColor)));
  box_.Position = box.Origin();
  MakeOpaque();
  delay_ = TicksBeforeFading;
  return Status::Success;
}

Status FadingBalloon::Draw() {
  if (!IsShown()) return Status::Unsupported;
  box_.Raise();
  text_.Raise();
  return Status::Success;
}

Response FadingBalloon::HandleAction(Action& action) {
  if (!IsShown()) return Response::Ignored;
  if (text_.Mix.Alpha <= TextFadeStep) {
    Hide();
    return Response::Consumed;
  }
  if (const auto pointer = PointerPosition(); pointer && box_.Bounds().Contains(*pointer)) {
    const bool faded = text_.Mix.Alpha != Opaque;
    MakeOpaque();
    return ConsumedIf(faded);
  }
  if (!action.IsTicks()) return Response::Ignored;
  if (delay_ > 0) {
    --delay_;
    return Response::Ignored;
  }
  text_.Mix.Alpha -= TextFadeStep;
  box_.Mix.Alpha -= BoxFadeStep;
  return Response::Consumed;
}

void FadingBalloon::MakeOpaque() {
  box_.Mix = {.KeyTransparent = false, .UseLayerAlpha = true, .Alpha = Opaque};
  text_.Mix = box_.Mix;
  text_.Mix.PerPixelAlpha = true;
}

void FadingBalloon::Hide() {
  box_.SetPixels({});
  text_.SetPixels({});
}

void ShowFadingBalloon(StringView text) {
  if (gApplication != nullptr) gApplication->Balloon().Show(text);
}

}  // namespace tavrel
