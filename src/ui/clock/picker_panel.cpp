#include "ui/clock/picker_panel.h"

#include "base/format.h"
#include "display/fonts/text_images.h"
#include "display/layers/one_shots.h"
#include "display/layers/screen.h"

namespace tavrel {

FontSize PickerPanel::Font() {
  constexpr int Larger = 2;
  return {gScreen->BaseFont().Width + Larger, gScreen->BaseFont().Height + Larger};
}

int PickerPanel::TextWidth(StringView text) { return GetStringPixelWidth(text, Font()); }

int PickerPanel::FieldWidth(int digits) { return digits * TextWidth(u"0") + Font().Width / 3; }

Status PickerPanel::DrawBox(const Rect& area) {
  return CreateBoxLayer(area, {.Style = {BoxStyle::Square, BoxStyle::Filled}, .Outline = 0x3F3F3F, .Fill = 0x2A2A2A});
}

Status PickerPanel::DrawCentered(const Rect& area, StringView text, Pixel color, Pixel background) {
  constexpr int Radius = 3;
  if (!IsTransparentKey(background)) {
    TRY(CreateBoxLayer(
        area,
        {.Style = {BoxStyle::Rounded, BoxStyle::Filled}, .Outline = background, .Fill = background, .Radius = Radius}));
  }
  auto image = TRY(RenderStringImage(text, Font(), color));
  // All texts of a row share the baseline that puts a digit in its middle.
  const int baseline = area.Center().Y + Font().Height * 3 / 8;
  const Point position{area.Centered(image.Extent()).X, baseline - image.Ascent};
  return ShowOnce(position, std::move(image), MixByAlpha);
}

Status PickerPanel::DrawFields(std::span<const NumberField> fields, StringView separator) const {
  for (const Rect* before = nullptr; const auto& [field, area] : fields) {
    const String number = TRY(Format(field == PickerField::Year ? u"%d" : u"%02d", editor_.Shown(field)));
    if (editor_.Focus() == field) {
      TRY(DrawCentered(area, number, SelectedNumberColor, NumberColor));
    } else {
      TRY(DrawCentered(area, number, hovered_ == field ? White : NumberColor));
    }
    if (before != nullptr)
      TRY(DrawCentered({before->Right(), area.Y, area.X - before->Right(), area.Height}, separator, NumberColor));
    before = &area;
  }
  return Status::Success;
}

Response PickerPanel::HandleFields(std::span<const NumberField> fields, Action& action) {
  const NumberField* under = FindIf(fields, [&](const NumberField& field) { return action.PointsAt(field.Area); });
  const auto field = under != nullptr ? std::optional{under->Field} : std::nullopt;
  const bool clicked = field && action.Code() == ControlActionCode::Click;
  if (clicked) editor_.SetFocus(*field);
  return ConsumedIf(std::exchange(hovered_, field) != field || clicked);
}

Response PickerPanel::HandleArrows(Action& action, void (TimeEditor::*step)(int)) {
  const Response less = less_.HandleAction(action);
  const Response more = more_.HandleAction(action);
  if (less == Response::Finished) (editor_.*step)(-1);
  if (more == Response::Finished) (editor_.*step)(1);
  return ConsumedIf(Taken(less) || Taken(more));
}

}  // namespace tavrel
