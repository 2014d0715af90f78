#include "ui/controls/label.h"

#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/layers/screen.h"
#include "display/theme/theme.h"
#include "ui/controls/label_text.h"

namespace tavrel {

void LabelControl::SetDimensions(Size line) {
  const String text = Prompt();
  const size_t lines = WrapTextToPixelWidth(WithoutIconKey(text), gScreen->BaseFont(), line.Width).ValueOr({}).size();
  const int height = (line.Height + Theme->Row.Margin) * std::max(static_cast<int>(lines), 1);
  bounds_ = Rect::At(bounds_.Origin(), {line.Width, height});
}

Status LabelControl::Draw() {
  const String text = Prompt();
  if (text.empty() || DrawLabelGraphic(bounds_, text)) return Status::Success;
  return DrawFormattedText(
      bounds_.Intersection(Theme->Frames.ItemList), WithoutIconKey(text),
      {.Font = gScreen->BaseFont(), .Layout = TextFlag::Wrap, .Color = IsGray() ? DisabledTextColor : White});
}

}  // namespace tavrel
