#pragma once

#include "display/layers/backdrop.h"
#include "ui/widgets/graphic_button.h"

namespace tavrel {

enum class FrameStyle : uint32_t {
  Title = 0x01,
  CloseButton = 0x02,
  Underline = 0x08,
  Gradient = 0x10,  // From the body's colour to BodyEnd.
};

struct FrameLook {
  Flags<FrameStyle> Style{FrameStyle::Title, FrameStyle::CloseButton, FrameStyle::Gradient};
  Pixel Body = 0x002267;
  Pixel BodyEnd = 0x050622;
  // Each of these is the theme's unless it is given. Positions are on the screen.
  std::optional<Point> Title;
  std::optional<FontSize> TitleFont;
  std::optional<Point> CloseButton;
};

// The base of the feature pages (see RunFeaturePage): a panel as wide as the screen, with a title and a close button.
// Each Draw paints all of it afresh, for the page to draw its contents over. The screen gets back what it showed when
// the frame is destroyed.
class PopupFrame : public UiObject {
 public:
  explicit PopupFrame(const FrameLook& look = {}) : look_{look} {}

  Status Draw() override;
  // Finished when the close button was pressed.
  Response HandleAction(Action& action) override;

  static Rect Bounds();
  const String& Title() const { return title_; }
  // It can change at any time.
  void SetTitle(String title);
  // A copy of the bare body in an area of the screen, from the first Draw on.
  Result<Bitmap> BodyUnder(const Rect& area) const;

 private:
  Status PaintBody();
  Status PaintTitle();
  Status PaintCloseButton();

  FrameLook look_;
  String title_;
  Backdrop backdrop_;  // Before the layers, so that they are gone when it restores the screen.
  Layer body_;
  Layer titleLayer_;
  GraphicButton closeButton_;
};

}  // namespace tavrel
