#include "ui/controls/rtc_alarm.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "core/variables/question_value.h"
#include "display/fonts/draw_text.h"
#include "display/fonts/segments.h"
#include "display/layers/screen.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr StringView SwitchPrompt = u"RTC Alarm Power On";
constexpr std::array<StringView, 4> NumberPrompts{u"  RTC Alarm Date", u"  RTC Alarm Hour", u"  RTC Alarm Minute",
                                                  u"  RTC Alarm Second"};
constexpr uint64_t Enabled = 1;

Result<String> DayText(uint8_t day) {
  switch (day) {
    case EveryDay: return ProgramString(Str::EveryDay);
    case 1: return String::From(u"1st");
    case 2: return String::From(u"2nd");
    case 3: return String::From(u"3rd");
    default: return Format(u"%dth", day);
  }
}

}  // namespace

bool RtcAlarmControl::IsSwitch(const ControlRecord& question) {
  return question.Question.Is(ifr::Op::OneOf, ifr::Op::Checkbox) && question.Flags.Has(ControlFlag::Active) &&
         EnglishPrompt(question) == SwitchPrompt;
}

bool RtcAlarmControl::Absorb(const ControlRecord& question) {
  const size_t index = std::ranges::find(NumberPrompts, EnglishPrompt(question).View()) - NumberPrompts.begin();
  if (index == NumberPrompts.size()) return false;
  numbers_[index] = question;
  return true;
}

Status RtcAlarmControl::Draw() {
  if (picker_) {
    if (!IsError(picker_->Draw())) return Status::Success;
    picker_.reset();
  }
  TRY(OneOfControl::Draw());
  return !IsCapturing() && GetQuestionNumber(record_).ValueOr(0) == Enabled ? DrawSummary() : Status::Success;
}

Response RtcAlarmControl::HandleAction(Action& action) {
  if (!picker_) return OneOfControl::HandleAction(action);
  const Response response = picker_->HandleAction(action);
  if (response != Response::Finished) return response;
  const auto time = picker_->Choice();
  picker_.reset();
  if (time) Store(*time);
  return Response::Consumed;
}

void RtcAlarmControl::Choose(uint64_t value) {
  if (value == Enabled) {
    OpenPicker();
  } else {
    ReportNumber(value);
  }
}

void RtcAlarmControl::ChooseAgain(uint64_t value) {
  if (value == Enabled) OpenPicker();
}

Status RtcAlarmControl::OpenPicker() {
  picker_ = TRY(Make<DateTimePicker>(TRY(GetFirstWrappedLine(Prompt())), PickerMode::Alarm));
  return Status::Success;
}

void RtcAlarmControl::Store(const uefi::Time& time) const {
  const std::array values{time.Day, time.Hour, time.Minute, time.Second};
  for (size_t index = 0; index < values.size(); ++index) {
    if (numbers_[index]) SetQuestionNumber(*numbers_[index], values[index]);
  }
  ReportNumber(Enabled);
}

Status RtcAlarmControl::DrawSummary() const {
  std::array<uint8_t, NumberPrompts.size()> values{};
  std::ranges::transform(numbers_, values.begin(), [](const auto& question) {
    return static_cast<uint8_t>(question ? GetQuestionNumber(*question).ValueOr(0) : 0);
  });
  const auto [day, hour, minute, second] = values;
  const String summary = TRY(Format(u"%s, %02d:%02d:%02d ", TRY(DayText(day)).View(), hour, minute, second));
  const Pixel color = focused_ ? HighlightTextColor : IsGray() ? DisabledTextColor : White;
  return DrawTextAt(PromptArea(), summary, {.Font = gScreen->BaseFont(), .Layout = TextFlag::Right, .Color = color});
}

}  // namespace tavrel
