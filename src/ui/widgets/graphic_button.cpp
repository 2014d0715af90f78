#include "ui/widgets/graphic_button.h"

#include "display/drawing/blur.h"
#include "display/drawing/fills.h"
#include "display/drawing/shapes.h"
#include "display/fonts/segments.h"
#include "display/fonts/text_images.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

constexpr Themed<Size> ImageMargins{.FullHd = {32, 8}, .Basic = {12, 8}};

Result<Bitmap> RenderShape(ButtonShape shape, Pixel color) {
  struct Outline {
    Size Extent;
    std::array<Point, 3> Corners;
  };
  constexpr Outline Outlines[] = {
      {{7, 4}, {{{0, 0}, {6, 0}, {3, 3}}}},
      {{7, 4}, {{{3, 0}, {0, 3}, {6, 3}}}},
      {{4, 7}, {{{0, 3}, {3, 0}, {3, 6}}}},
      {{4, 7}, {{{0, 0}, {3, 3}, {0, 6}}}},
      {{7, 7}},
  };
  const auto& [extent, corners] = Outlines[std::to_underlying(shape)];
  auto image = TRY(AllocTransparentBuffer(extent));
  if (shape == ButtonShape::Cross) {
    DrawCrossMark(image, color);
  } else {
    DrawTriangle(image, corners[0], corners[1], corners[2], color);
  }
  TRY(FloodFillFromCenter(image, color, color));
  return image;
}

struct ContentPlaces {
  Point Image;
  Point Text;
};

ContentPlaces Arrange(ImagePlace place, Size button, Size image, Size text) {
  const Rect whole = Rect::At({}, button);
  ContentPlaces at{whole.Centered(image).Origin(), whole.Centered(text).Origin()};
  const auto [side, bottom] = *ImageMargins;
  switch (place) {
    case ImagePlace::Center: break;
    case ImagePlace::Left:
      at.Image.X = side / 2;
      at.Text.X = (button.Width - text.Width - image.Width) / 2 + side / 2 + image.Width;
      break;
    case ImagePlace::Right:
      at.Image.X = button.Width - side / 2 - image.Width;
      at.Text.X = (button.Width - side / 2 - text.Width - image.Width) / 2;
      break;
    case ImagePlace::Top:
      at.Text.Y = button.Height - bottom / 2 - text.Height;
      at.Image.Y = at.Text.Y - image.Height;
      break;
    case ImagePlace::Bottom:
      at.Image.Y = button.Height - bottom - image.Height;
      at.Text.Y = button.Height - bottom / 2 - text.Height - image.Height;
      break;
  }
  return at;
}

}  // namespace

Status GraphicButton::Draw() {
  if (!rendered_) TRY(Render());
  rendered_ = true;
  layer_.Raise();
  return Status::Success;
}

Response GraphicButton::HandleAction(Action& action) {
  if (disabled_) return Response::Ignored;
  if (action.IsKey()) {
    return action.Code() == ControlActionCode::Select && IsHighlighted() ? Response::Finished : Response::Ignored;
  }
  if (!action.IsPointer()) return Response::Ignored;

  const bool inside = action.PointsAt(Bounds());
  const ControlActionCode code = action.Code();
  if (inside && (code == ControlActionCode::Click || code == ControlActionCode::Hold)) return Response::Finished;
  if (inside == hovered_ || (inside && code != ControlActionCode::PointerMoved)) return Response::Ignored;
  SetHovered(inside);
  // A click that arrives together with the move away still belongs to whatever it hit.
  return ConsumedIf(action.Pointer.Button == PointerEvent::None);
}

void GraphicButton::SetImages(const ButtonImages& images) {
  const CachedImage& normal = GetCachedImage(images.Normal);
  pictures_ = {normal, GetCachedImage(images.Highlighted),
               images.Active != Guid{} ? PixelView{GetCachedImage(images.Active)} : PixelView{}};
  picturesHaveAlpha_ = normal.HasAlpha;
  size_ = normal.Extent();
  rendered_ = false;
}

void GraphicButton::SetOwnImages(Bitmap normal, Bitmap highlighted, Bitmap active) {
  ownPictures_ = {std::move(normal), std::move(highlighted), std::move(active)};
  std::ranges::copy(ownPictures_, pictures_.begin());
  picturesHaveAlpha_ = false;
  size_ = pictures_[Normal].Extent();
  rendered_ = false;
}

void GraphicButton::SetInnerImage(const Guid& file, ImagePlace place) {
  innerImage_ = GetCachedImage(file);
  imagePlace_ = place;
  rendered_ = false;
}

void GraphicButton::SetShape(ButtonShape shape) {
  shape_ = RenderShape(shape, palette_.Shape).ValueOr({});
  innerImage_ = shape_;
  rendered_ = false;
}

void GraphicButton::SetText(StringView text) {
  if (text_ == text) return;
  text_ = String::From(text).ValueOr({});
  rendered_ = false;
}

void GraphicButton::SetBoxStyles(const ButtonBoxStyles& styles) {
  styles_ = styles;
  rendered_ = false;
}

Status GraphicButton::Render() {
  TRY(layer_.Allocate(Bounds()));
  const Canvas canvas = layer_.Edit();
  layer_.Mix = !HasPictures() ? MixKeyed : picturesHaveAlpha_ ? MixByAlpha : MixOpaque;
  HasPictures() ? RenderPicture(canvas) : RenderBox(canvas);
  TRY(RenderContents(canvas));
  if (!disabled_) return Status::Success;
  return !HasPictures() && styles_.Normal.Has(BoxStyle::Rounded) ? SmoothImageEdges(canvas)
                                                                 : BlurImage(canvas, LightBlur);
}

void GraphicButton::RenderPicture(Canvas canvas) {
  const auto has = [&](State state) { return pictures_[state].Extent() != Size{}; };
  const State state = active_ && has(Active) ? Active : IsHighlighted() && has(Highlighted) ? Highlighted : Normal;
  CopyRectToBuffer(canvas, {}, pictures_[state]);
}

void GraphicButton::RenderBox(Canvas canvas) const {
  constexpr int TallButton = 38;
  constexpr int NarrowButton = 24;
  BoxLook look{.Style = styles_.Normal,
               .Outline = palette_.Outline,
               .InnerOutline = palette_.InnerOutline,
               .Fill = disabled_ ? palette_.DisabledFill : palette_.Fill,
               .ShadeStep = 0x040404,
               .Radius = size_.Width > NarrowButton ? 3 : 1};
  if (!disabled_ && IsHighlighted()) {
    look.Style = styles_.Highlighted;
    look.Fill = palette_.HighlightFill;
    if (size_.Height >= TallButton) look.ShadeStep = 0x020202;
  } else if (!disabled_ && active_) {
    look.Style = styles_.Active;
    look.Fill = palette_.ActiveFill;
    look.ShadeStep = 0x030303;
  }
  RenderOutlinedBox(canvas, look);
}

Status GraphicButton::RenderContents(Canvas canvas) const {
  ImageRecord text;
  const FontSize font = font_.value_or(gScreen->BaseFont());
  if (!text_.empty()) {
    const auto segments = TRY(SplitTextByAttributes(text_, IsHighlighted() ? palette_.HighlightText : palette_.Text));
    if (!segments.empty()) text = TRY(RenderStringImage(segments[0].Text, font, segments[0].Color));
  }
  ContentPlaces at = Arrange(imagePlace_, size_, innerImage_.Extent(), text.Extent());
  at.Text.X = std::max(std::min(at.Text.X, size_.Width - textMargins_.Right - text.Width), textMargins_.Left);
  // By the line and not by the ink, or buttons with and without descenders would have different baselines.
  if (imagePlace_ != ImagePlace::Top && imagePlace_ != ImagePlace::Bottom) {
    at.Text.Y = (size_.Height - font.LineHeight()) / 2 + font.Height - text.Ascent;
  }
  DrawLayerToBuffer(canvas, at.Image, innerImage_, MixKeyed);
  BlendRectToBuffer(canvas, textPosition_.value_or(at.Text), text);
  return Status::Success;
}

}  // namespace tavrel
