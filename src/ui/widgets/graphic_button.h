#pragma once

#include "display/drawing/boxes.h"
#include "display/fonts/font_size.h"
#include "display/layers/layer.h"
#include "display/layers/volume_images.h"
#include "display/theme/theme.h"
#include "ui/ui_object.h"

namespace tavrel {

struct ButtonPalette {
  Pixel Outline = 0x3F3F3F;
  Pixel InnerOutline = 0xB2EFFF;
  Pixel Shape = 0x3F3F3F;
  Pixel DisabledFill = 0x260003;
  Pixel HighlightFill = 0x015267;
  Pixel ActiveFill = 0x490004;
  Pixel Fill = 0x2A2A2A;
  Pixel Text = 0xC8C8C8;
  Pixel HighlightText = 0xF0F0F0;

  bool operator==(const ButtonPalette&) const = default;
};

// How a button without pictures draws its box.
struct ButtonBoxStyles {
  Flags<BoxStyle> Normal{BoxStyle::Rounded, BoxStyle::ShadedDown};
  Flags<BoxStyle> Highlighted{BoxStyle::Rounded, BoxStyle::ShadedDown, BoxStyle::InnerOutline};
  Flags<BoxStyle> Active{BoxStyle::Rounded, BoxStyle::ShadedDown};
};

enum class ButtonShape : uint8_t { ArrowDown, ArrowUp, ArrowLeft, ArrowRight, Cross };

// Where the inner image lies; the text is centred in what is left.
enum class ImagePlace : uint8_t { Center, Left, Right, Top, Bottom };

struct TextMargins {
  int Left = 0;
  int Right = 0;

  bool operator==(const TextMargins&) const = default;
};

// The one push button: a drawn box or a picture for each state, with an inner image, a text, or both.
// It renders itself again only after a change.
class GraphicButton : public UiObject {
 public:
  Status Draw() override;
  // Finished when it was pressed.
  Response HandleAction(Action& action) override;

  Rect Bounds() const { return Rect::At(layer_.Position, size_); }
  void SetPosition(Point position) { layer_.Position = position; }
  void SetDimensions(Size size) { Change(size_, size); }

  // Both give the button the size of its normal picture.
  void SetImages(const ButtonImages& images);
  void SetOwnImages(Bitmap normal, Bitmap highlighted, Bitmap active = {});

  void SetInnerImage(const Guid& file, ImagePlace place = ImagePlace::Center);
  // In the palette's shape colour, so set that first.
  void SetShape(ButtonShape shape);

  void SetText(StringView text);
  void SetFont(FontSize font) { Change(font_, std::optional{font}); }
  // What a centred text keeps free for the icons of the picture, by moving aside.
  void SetTextMargins(const TextMargins& margins) { Change(textMargins_, margins); }
  // Within the button, instead of centred.
  void SetTextPosition(Point position) { Change(textPosition_, std::optional{position}); }

  const ButtonPalette& Palette() const { return palette_; }
  void SetPalette(const ButtonPalette& palette) { Change(palette_, palette); }
  void SetBoxStyles(const ButtonBoxStyles& styles);

  void SetFocus(bool focused) { Change(focused_, focused); }
  void SetHovered(bool hovered) { Change(hovered_, hovered); }
  void SetActive(bool active) { Change(active_, active); }
  void SetDisabled(bool disabled) { Change(disabled_, disabled); }
  bool IsHovered() const { return hovered_; }
  bool IsHighlighted() const { return hovered_ || focused_; }
  bool IsActive() const { return active_; }

 private:
  enum State : uint8_t { Normal, Highlighted, Active };

  template <typename T>
  void Change(T& field, const T& value) {
    if (std::exchange(field, value) != value) rendered_ = false;
  }
  bool HasPictures() const { return pictures_[Normal].Extent() != Size{}; }
  Status Render();
  void RenderPicture(Canvas canvas);
  void RenderBox(Canvas canvas) const;
  Status RenderContents(Canvas canvas) const;

  Layer layer_;
  Size size_;
  std::array<PixelView, 3> pictures_;
  std::array<Bitmap, 3> ownPictures_;
  bool picturesHaveAlpha_ = false;
  PixelView innerImage_;
  Bitmap shape_;
  ImagePlace imagePlace_ = ImagePlace::Center;
  String text_;
  std::optional<FontSize> font_;
  std::optional<Point> textPosition_;
  TextMargins textMargins_;
  ButtonPalette palette_;
  ButtonBoxStyles styles_;
  bool focused_ = false;
  bool hovered_ = false;
  bool active_ = false;
  bool disabled_ = false;
  bool rendered_ = false;
};

}  // namespace tavrel
