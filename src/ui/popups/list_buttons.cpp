#include "ui/popups/list_buttons.h"

#include "core/hii/strings.h"
#include "display/fonts/measure.h"
#include "display/layers/one_shots.h"
#include "display/layers/screen.h"

namespace tavrel {

int ListButtonWidth(StringId first, StringId second, int listWidth) {
  constexpr int TextRoom = 16;
  constexpr int MostOverhang = 480;  // How much wider than the list the two may be.
  const auto widthOf = [](StringId text) { return GetStringPixelWidth(ProgramString(text), gScreen->BaseFont()); };
  return std::min(std::max(widthOf(first), widthOf(second)) + TextRoom, (listWidth + MostOverhang) / 2);
}

void SetUpListButton(GraphicButton& button, StringId text, int width) {
  // Shaded, a button this tall would end as light as its text.
  constexpr Flags<BoxStyle> Flat{BoxStyle::Rounded, BoxStyle::Filled};
  button.SetDimensions({width, *ListButtonHeight});
  button.SetBoxStyles({Flat, Flat | BoxStyle::InnerOutline, Flat});
  button.SetText(CutWithEllipsis(ProgramString(text), gScreen->BaseFont(), width).ValueOr({}));
}

Status DrawListSeparator(const Rect& window, int aboveBottom) {
  constexpr int LeftMargin = 24;
  constexpr int RightMargin = 32;
  constexpr Pixel Color = 0xACADB1;
  const int y = window.Bottom() - aboveBottom;
  return CreateLineLayer({window.X + LeftMargin, y}, {window.Right() - RightMargin, y}, Color);
}

}  // namespace tavrel
