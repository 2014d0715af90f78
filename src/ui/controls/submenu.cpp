#include "ui/controls/submenu.h"

#include "core/browser/callbacks.h"
#include "core/expressions/condition_target.h"
#include "core/hii/language_codes.h"
#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/layers/one_shots.h"
#include "display/layers/screen.h"
#include "ui/application/application.h"
#include "ui/controls/label_text.h"

namespace tavrel {
namespace {

// What a help text can name, in the order of the theme's icons.
constexpr std::array SubmenuIconTable{
    "85D2220D-BE1B-428C-8189-02549689EC42"_guid, "B98CF0EE-CC74-43A2-BEE0-76057B02317C"_guid,
    "48624FD9-23C8-417F-A423-931511493C86"_guid, "0F9639D6-20B1-4AF4-9F69-4B67A54C1CF4"_guid,
    "6DEC678E-9AFF-4EDE-B1CC-B2BFF2825441"_guid, "717539BE-520A-4158-89D3-89E599AF47C5"_guid,
    "05DF2256-B0F7-439A-A3A1-60215CECC7F8"_guid, "D2EA26AD-D33D-4882-81CB-66B6FBA0E10D"_guid,
    "A662B0C2-2821-4483-8383-3C504EDD2FA2"_guid, "8AB56C7C-0A1A-46D8-9D99-C079AEB61466"_guid,
    "33AA2B9D-EA75-4D39-9A03-94051D93B333"_guid, "454837EF-BD48-4EF9-B31E-C3944BCE672A"_guid,
    "B6DB6DE8-92D9-4900-9C4B-42F41827D602"_guid, "B9DF8DED-A130-411C-9358-9A297FD88340"_guid,
    "2915AF7D-6426-48EB-9F65-7109F2313645"_guid, "48BCE565-91EF-4D61-BB2E-018988ECEA65"_guid,
    "9C5C3341-525B-40EA-A017-6CC55993FD8D"_guid,
};
static_assert(SubmenuIconTable.size() == std::tuple_size_v<decltype(ThemeImages::SubmenuIcons)>);

constexpr int IconInset = 4;
constexpr int NarrowestIcon = 28;
constexpr int IconGap = 8;

Guid FindSubmenuIcon(const ControlRecord& record) {
  const ThemeImages& images = Theme->Images;
  const auto key = IconKeyOf(HiiGetString(record.Hii, record.Help, FallbackLanguage).ValueOr({}));
  if (key.Error() != Status::NotFound) {
    const size_t index = std::ranges::find(SubmenuIconTable, key.ValueOr({})) - SubmenuIconTable.begin();
    return index < SubmenuIconTable.size() ? images.SubmenuIcons[index] : images.SubmenuAction;
  }
  const auto target = FindConditionTarget(record);
  if (target && target->Record->Flags.Has(GuidListFlag::ByKind) && target->Record->Kind == GuidListKind::ExitAction) {
    return images.SubmenuLinked;
  }
  return record.Flags.Has(ControlFlag::Callback) ? images.SubmenuAction : images.SubmenuPlain;
}

}  // namespace

Status SubmenuControl::Initialize() {
  icon_ = FindSubmenuIcon(record_);
  return Status::Success;
}

void SubmenuControl::SetDimensions(Size line) { Control::SetDimensions({Theme->Row.PromptWidth, line.Height}); }

Status SubmenuControl::Draw() {
  const Rect row = PromptArea();
  const CachedImage& icon = GetCachedImage(icon_);
  if (focused_) CreateBoxLayer(row, {.Style = BoxStyle::Solid, .Outline = HighlightBackgroundColor});
  ShowOnce({row.X + IconInset, row.Centered(icon.Extent()).Y}, icon);
  DrawRowMarker();

  const int indent = std::max(icon.Width, NarrowestIcon) + IconGap;
  const Pixel color = focused_ ? HighlightTextColor : IsGray() ? DisabledTextColor : White;
  return DrawFormattedText({row.X + indent, row.Y, row.Width - indent, row.Height}, Prompt(),
                           {.Font = gScreen->BaseFont(), .Layout = TextFlag::Ellipsis, .Color = color});
}

Response SubmenuControl::HandleAction(Action& action) {
  if (action.IsTicks()) return ConsumedIf(RefreshIsDue(action));
  const bool clicked = action.PointerCode() == ControlActionCode::Click && action.PointsAt(bounds_);
  if (!focused_ || (!clicked && action.KeyCode() != ControlActionCode::Select)) return Response::Ignored;
  Follow();
  return Response::Consumed;
}

void SubmenuControl::Follow() const {
  // The driver is asked while this page still shows, for a feature page opens over it from the callback.
  if (record_.Flags.Has(ControlFlag::Callback)) {
    const PageNumber before = gApplication->CurrentPage;
    const Status answer = InvokeQuestionCallback(record_, uefi::BrowserAction::Changed);
    const bool refused = IsError(answer) && answer != Status::Unsupported;
    RequestPageRedraw();
    if (refused || gApplication->CurrentPage != before) return;
  }
  gApplication->GoToPage(record_.Destination, record_.TargetQuestion);
}

}  // namespace tavrel
