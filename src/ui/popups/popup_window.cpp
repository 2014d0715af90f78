#include "ui/popups/popup_window.h"

#include "display/drawing/blur.h"
#include "display/drawing/popup_shadow.h"
#include "display/fonts/measure.h"
#include "display/fonts/text_images.h"
#include "display/layers/screen.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

struct WindowMetrics {
  int Margin;
  int TitleBar;
  int CloseButtonMargin;
  int TitleSideRoom;  // What the title leaves free for the close button.
};
constexpr Themed<WindowMetrics> Metrics{
    .FullHd = {.Margin = 16, .TitleBar = 40, .CloseButtonMargin = 12, .TitleSideRoom = 140},
    .Basic = {.Margin = 8, .TitleBar = 30, .CloseButtonMargin = 8, .TitleSideRoom = 100},
};

constexpr int ShadowBefore = 10;
constexpr int ShadowAfter = 15;
constexpr uint8_t TintAlpha = 204;
constexpr int SharpBorder = 2;
constexpr int TitleShift = 25;
constexpr int PlainTitleTop = 8;
constexpr int CloseButtonTop = 6;

Rect WithShadow(const Rect& window) {
  constexpr int Growth = ShadowBefore + ShadowAfter;
  return {window.X - ShadowBefore, window.Y - ShadowBefore, window.Width + Growth, window.Height + Growth};
}

}  // namespace

Status PopupWindow::Draw() {
  if (!gScreen) return Status::NotStarted;
  if (layer_.IsEmpty()) {
    TRY(SaveBackground(CoveredArea()));
    TRY(Paint(CoveredArea()));
  }
  layer_.Raise();
  if (look_.Style.Has(WindowStyle::Decorated) && look_.Style.Has(WindowStyle::CloseButton)) DrawCloseButton();
  return Status::Success;
}

// Keys belong to the window's contents, wherever the pointer rests.
Response PopupWindow::HandleAction(Action& action) {
  return action.IsPointer() ? closeButton_.HandleAction(action) : Response::Ignored;
}

Rect PopupWindow::Panel() const {
  const Rect inner = bounds_.Inset(Metrics->Margin);
  return {inner.X, inner.Y + Metrics->TitleBar, inner.Width, inner.Height - Metrics->TitleBar};
}

Rect PopupWindow::CoveredArea() const { return look_.Style.Has(WindowStyle::Shadow) ? WithShadow(bounds_) : bounds_; }

int PopupWindow::WidthForTitle(StringView title) {
  return GetStringPixelWidth(title, gScreen->BaseFont()) + Metrics->TitleSideRoom;
}

void PopupWindow::SetBounds(const Rect& bounds) {
  const Size screen = gScreen->Extent();
  const Size size{std::min(bounds.Width, screen.Width), std::min(bounds.Height, screen.Height)};
  bounds_ = Rect::At(
      {std::clamp(bounds.X, 0, screen.Width - size.Width), std::clamp(bounds.Y, 0, screen.Height - size.Height)}, size);
}

void PopupWindow::CenterOnScreen(Size size) { SetBounds(gScreen->Bounds().Centered(size)); }

// Where the screen has room for that, so that the help still explains what the window asks.
Rect PopupWindow::CenteredBesideHelp(Size size) {
  Rect window = gScreen->Bounds().Centered(size);
  const int besideHelp = HelpTextColumn().X - ShadowAfter - size.Width;
  if (gApplication != nullptr && gScreen->DialogLayer.IsOnScreen() && besideHelp >= 0)
    window.X = std::min(window.X, besideHelp);
  return window;
}

Status PopupWindow::SaveBackground(const Rect& covered) {
  if (!look_.Style.Has(WindowStyle::BlursScreen)) return backdrop_.Save(covered);
  // The help stays readable beside the window. Cut off by it, it would be half a text, so then it is blurred too.
  const bool helpBeside = bounds_.Intersection(HelpTextColumn()).IsEmpty();
  if (gOpenPopupCount == 0 && gApplication != nullptr && helpBeside) gApplication->DrawHelpText();
  return backdrop_.BlurScreenBehindDialog(covered, helpBeside);
}

Status PopupWindow::Paint(const Rect& covered) {
  auto pixels = TRY(CopyRectFromBuffer(gScreen->Shown(), covered));
  const Point toLayer{-covered.X, -covered.Y};
  const Canvas window = Canvas{pixels}.Part(bounds_.MovedBy(toLayer));
  if (look_.Style.Has(WindowStyle::Decorated)) {
    TRY(BlurImage(pixels, LightBlur));
    if (look_.Style.Has(WindowStyle::Tinted)) {
      TintRect(window, window.Bounds(), look_.Tint, TintAlpha);
      TRY(BlurScreenRect(window, window.Bounds().Inset(SharpBorder)));
    }
    if (look_.Style.Has(WindowStyle::Panel)) TintRect(pixels, Panel().MovedBy(toLayer), look_.Panel, Opaque);
    if (look_.Style.Has(WindowStyle::Shadow)) {
      DrawPopupOutline(pixels);
      DrawSoftShadow(pixels);
    }
    if (look_.Style.Has(WindowStyle::Title)) TRY(PaintTitle(window));
  } else {
    RenderOutlinedBox(window,
                      {.Style = {BoxStyle::Square, BoxStyle::Filled}, .Outline = look_.Frame, .Fill = look_.Panel});
  }
  layer_.Position = covered.Origin();
  layer_.Mix = MixOpaque;
  layer_.SetPixels(std::move(pixels));
  return Status::Success;
}

Status PopupWindow::PaintTitle(Canvas window) const {
  const FontSize font = gScreen->BaseFont();
  const String title = TRY(CutWithEllipsis(title_, font, window.Width() - Metrics->TitleSideRoom));
  const auto image = TRY(RenderStringImage(title, font, look_.Title));
  const Point centred =
      Rect{0, 0, window.Width(), Metrics->Margin + Metrics->TitleBar}.Centered(image.Extent()).Origin();
  BlendRectToBuffer(window, {centred.X - TitleShift, look_.Style.Has(WindowStyle::Shadow) ? centred.Y : PlainTitleTop},
                    image);
  return Status::Success;
}

void PopupWindow::DrawCloseButton() {
  if (closeButton_.Bounds().IsEmpty()) {
    closeButton_.SetImages(Theme->Images.Close);
    const int left = bounds_.Right() - Metrics->CloseButtonMargin - closeButton_.Bounds().Width;
    closeButton_.SetPosition(look_.CloseButton.value_or(Point{left, bounds_.Y + CloseButtonTop}));
  }
  closeButton_.Draw();
}

}  // namespace tavrel
