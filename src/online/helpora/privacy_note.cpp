#include "online/helpora/privacy_note.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "display/fonts/text_images.h"
#include "display/layers/screen.h"
#include "display/theme/theme.h"
#include "online/helpora/layout.h"
#include "resources/string_ids.h"

namespace tavrel {

Status PrivacyNote::Initialize() {
  const RequestFormLayout& layout = *FormLayout;
  const String first = ProgramString(Str::HelporaWhatIsSent);
  const String second = ProgramString(Str::HelporaWhatIsNotSent);
  const int buttonWidth = GetCachedImage(Theme->Images.MessageButton.Normal).Width;
  const int room = layout.Panel.Width - layout.ButtonGap - 2 * buttonWidth - 2 * layout.BalloonPadding;
  const int widest = std::max(GetStringPixelWidth(first, layout.Font), GetStringPixelWidth(second, layout.Font));
  bounds_ = layout.Footer().Centered({std::min(widest, room), gScreen->ItemHeight()});
  bounds_.X = layout.Panel.X;
  firstLine_ = TRY(CutWithEllipsis(first, layout.Font, bounds_.Width));
  return PaintBalloon(TRY(Format(u"%s\n%s\n", first.View(), second.View())));
}

Status PrivacyNote::Draw() {
  if (!hovered_) return line_.Draw(bounds_, firstLine_, FormLook::LightText);
  balloon_.Raise();
  return Status::Success;
}

Response PrivacyNote::HandleAction(Action& action) {
  if (!action.IsPointer()) return Response::Ignored;
  const bool inside = action.PointsAt(bounds_);
  return ConsumedIf(std::exchange(hovered_, inside) != inside);
}

Status PrivacyNote::PaintBalloon(StringView text) {
  const int padding = FormLayout->BalloonPadding;
  const auto lines = TRY(WrapTextToPixelWidth(text, FormLayout->Font, bounds_.Width));
  const Rect inside{padding, padding, bounds_.Width, static_cast<int>(lines.size()) * FormLayout->LineHeight()};
  Bitmap pixels = TRY(RenderStyledBox(inside.Inset(-padding).Extent(), FormLook::Balloon));
  TRY(RenderTextBox(Canvas{pixels}.Part(inside), text,
                    {FormLayout->Font, {TextFlag::Wrap, TextFlag::Blend}, FormLook::LightText}));
  balloon_.Position = {bounds_.X + padding, bounds_.Y - inside.Height};
  balloon_.Mix = MixOpaque;
  balloon_.SetPixels(std::move(pixels));
  return Status::Success;
}

}  // namespace tavrel
