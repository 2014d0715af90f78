#include "ui/controls/numeric.h"

#include "core/hii/strings.h"
#include "core/variables/question_value.h"
#include "resources/string_ids.h"
#include "ui/widgets/fading_balloon.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

constexpr size_t LongestAutoText = 10;

}  // namespace

Status NumericEditControl::Initialize() {
  codes_ = ReadPromptCodes(record_);
  format_ = NumberFormat{record_.Question, codes_.Decimals};
  return field_.Initialize(std::max(format_.LongestText(), codes_.Auto ? LongestAutoText : 0));
}

Status NumericEditControl::ShowValue() {
  const uint64_t value = CurrentValue();
  const bool automatic = codes_.Auto && value == DefaultValue();
  field_.SetText(automatic ? ProgramString(Str::Auto) : TRY(format_.ToText(value)));
  if (!automatic && codes_.WarnFrom && format_.Reaches(value, *codes_.WarnFrom))
    field_.Look.Color = uefi::TextColor::LightRed;
  return Status::Success;
}

void NumericEditControl::StoreText() {
  const auto [value, clamped] =
      MeansAuto(field_.Text()) ? NumberFormat::Parsed{DefaultValue(), false} : format_.Parse(field_.Text());
  if (clamped) ShowFadingBalloon(ProgramString(Str::InputAdjusted));
  ReportNumberEntry(value);
}

Response NumericEditControl::HandleKey(Action& action) {
  switch (action.Code()) {
    case Code::Backspace:
    case Code::Delete:
    case Code::Cancel: return field_.HandleAction(action);
    case Code::Left:
    case Code::Right: return field_.IsEditing() ? field_.HandleAction(action) : Response::Ignored;
    case Code::Up:
    case Code::Down:
    case Code::PageUp:
    case Code::PageDown: return ConsumedIf(Commit());
    case Code::Increase:
    case Code::Decrease: return HandleSign(action);
    default: break;
  }
  const char16_t character = TypedCharacter(action);
  if (IsLetter(character) || IsDigit(character))
    return codes_.Auto || format_.IsDigit(character) ? field_.HandleAction(action) : Response::Ignored;
  if (character == u'.' && format_.HasPoint()) return field_.HandleAction(action);
  if (IsSilentKey(action.Key)) return Response::Ignored;
  // A hot key still does its work, on the value that was typed before it.
  return ConsumedIf(Commit() && action.Key.ScanCode == 0);
}

uint64_t NumericEditControl::DefaultValue() const {
  return format_.Clamp(GetQuestionDefaultNumber(record_).ValueOr(0));
}

// A stored value outside the range shows as the default, and stays stored until the user changes it.
uint64_t NumericEditControl::CurrentValue() const {
  const auto stored = GetQuestionNumber(record_);
  return stored && format_.Contains(*stored) ? *stored : DefaultValue();
}

// Any word will do, in any language.
bool NumericEditControl::MeansAuto(StringView text) const {
  return codes_.Auto && std::ranges::any_of(text, [&](char16_t character) {
           return !format_.IsDigit(character) && !StringView{u"+-."}.contains(character);
         });
}

Response NumericEditControl::HandleSign(Action& action) {
  if (field_.IsEditing() || !format_.HasStep()) {
    const bool isSign = action.Key.Character == u'-' || action.Key.Character == u'+';
    return format_.IsSigned() && isSign ? field_.HandleAction(action) : Response::Ignored;
  }
  if (const auto next = format_.Step(CurrentValue(), action.Code() == Code::Increase)) ReportNumber(*next);
  return Response::Consumed;
}

}  // namespace tavrel
