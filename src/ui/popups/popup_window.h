#pragma once

#include "display/layers/backdrop.h"
#include "ui/widgets/graphic_button.h"

namespace tavrel {

enum class WindowStyle : uint32_t {
  Decorated = 0x001,  // Frosted glass, where there would be a plain box. The title and the close button need it.
  Title = 0x002,
  CloseButton = 0x008,
  Tinted = 0x020,
  Panel = 0x040,
  Shadow = 0x080,
  BlursScreen = 0x100,
};

struct WindowLook {
  Flags<WindowStyle> Style{WindowStyle::Decorated, WindowStyle::Title,  WindowStyle::CloseButton, WindowStyle::Tinted,
                           WindowStyle::Panel,     WindowStyle::Shadow, WindowStyle::BlursScreen};
  Pixel Tint = 0x03545C;
  Pixel Frame = 0x012928;
  Pixel Panel = 0x012928;
  Pixel Title = White;
  std::optional<Point> CloseButton;  // On the screen, instead of in the top right corner.
};

// A window over the screen, which gets back what it showed when the window is destroyed.
// Its place, look and title are settled before it is first drawn.
class PopupWindow : public UiObject {
 public:
  Status Draw() override;
  // Finished when the close button was pressed.
  Response HandleAction(Action& action) override;

  Rect Bounds() const { return bounds_; }
  // The area inside the margins and below the title.
  Rect Panel() const;
  // With the shadow.
  Rect CoveredArea() const;

  void KeepScreenSharp() { look_.Style.Clear(WindowStyle::BlursScreen); }
  // Its picture then outlasts it.
  void LeaveOnScreen() { backdrop_.Discard(); }

  // The width of a window that has just enough room for this title beside its close button.
  static int WidthForTitle(StringView title);

 protected:
  // Keeps the window on the screen, and no larger than that.
  void SetBounds(const Rect& bounds);
  void CenterOnScreen(Size size);
  // In the middle of the screen, or to the left of that beside the help.
  static Rect CenteredBesideHelp(Size size);

  String title_;
  WindowLook look_;

 private:
  Status SaveBackground(const Rect& covered);
  Status Paint(const Rect& covered);
  Status PaintTitle(Canvas window) const;
  void DrawCloseButton();

  Rect bounds_;
  Backdrop backdrop_;  // Before the layers, so that they are gone when it restores the screen.
  Layer layer_;
  GraphicButton closeButton_;
};

}  // namespace tavrel
