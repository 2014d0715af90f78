#include "ui/clock/calendar_panel.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "resources/artwork/clock.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

struct CalendarMetrics {
  int Inset;  // Both sides together.
  int RowGap;
};
constexpr Themed<CalendarMetrics> Metrics{.FullHd = {.Inset = 30, .RowGap = 6}, .Basic = {.Inset = 16, .RowGap = 4}};

// The header, the weekdays and six weeks.
constexpr int Rows = 8;
constexpr int ArrowMargin = 4;
constexpr Pixel DayColor = 0x808080;
constexpr Pixel ChosenDayBackground = 0x085A6E;

}  // namespace

CalendarPanel::CalendarPanel(TimeEditor& editor) : PickerPanel{editor} {
  if (editor.IsAlarm()) {
    cellWidth_ = Metrics->Inset / 2 + 2 * Font().Width;
  } else {
    cellWidth_ = TextWidth(u"Wed");
    for (int weekday = 0; weekday < DaysInWeek; ++weekday)
      cellWidth_ = std::max(cellWidth_, TextWidth(WeekdayName(weekday)));
    columnGap_ = TextWidth(u" ");
    less_.SetImages(*Art::ClockPreviousMonth);
    more_.SetImages(*Art::ClockNextMonth);
  }
  bounds_.Width = (DaysInWeek - 1) * columnGap_ + DaysInWeek * cellWidth_ + Metrics->Inset;
  bounds_.Height = (Rows - 1) * Metrics->RowGap + Rows * Font().Height + Metrics->Inset;
}

void CalendarPanel::SetPosition(Point position) {
  bounds_ = Rect::At(position, Extent());
  const Rect inner = bounds_.Inset(ArrowMargin);
  less_.SetPosition(inner.Origin());
  more_.SetPosition({inner.Right() - more_.Bounds().Width, inner.Y});

  const int separator = TextWidth(u"/ ");
  const int left = bounds_.Center().X - (FieldWidth(4) + separator + FieldWidth(2)) / 2;
  const Rect year{left, inner.Y, FieldWidth(4), Font().Height + Metrics->RowGap / 2};
  header_ = {{{PickerField::Year, year},
              {PickerField::Month, {year.Right() + separator, year.Y, FieldWidth(2), year.Height}}}};
}

Status CalendarPanel::Draw() {
  TRY(DrawBox(bounds_));
  if (!editor_.IsAlarm()) TRY(DrawHeader());
  for (int day = FirstDay(); day <= editor_.LastDay(); ++day) TRY(DrawDay(day));
  return Status::Success;
}

Response CalendarPanel::HandleAction(Action& action) {
  if (editor_.IsAlarm()) return HandleDays(action);
  return std::max({HandleDays(action), HandleFields(header_, action), HandleArrows(action, &TimeEditor::TurnMonth)});
}

Rect CalendarPanel::Cell(int column, int row) const {
  const int pitch = Font().Height + Metrics->RowGap;
  const int gridTop = 2 * (Metrics->Inset / 4 + Font().Height) + Metrics->RowGap;
  return {bounds_.X + Metrics->Inset / 2 + column * (cellWidth_ + columnGap_), bounds_.Y + gridTop + row * pitch,
          cellWidth_, pitch};
}

Rect CalendarPanel::DayArea(int day) const {
  if (day == EveryDay) {
    const Rect first = Cell(0, -1);
    const int width = TextWidth(ProgramString(Str::EveryDay)) + cellWidth_ - TextWidth(u"01");
    return {first.X, first.Y - Metrics->RowGap, width, first.Height};
  }
  const int place = day - 1 + (editor_.IsAlarm() ? 0 : Weekday(editor_.Time().Year, editor_.Time().Month, 1));
  return Cell(place % DaysInWeek, place / DaysInWeek);
}

Status CalendarPanel::DrawHeader() {
  less_.Draw();
  more_.Draw();
  for (int weekday = 0; weekday < DaysInWeek; ++weekday)
    TRY(DrawCentered(Cell(weekday, -1), WeekdayName(weekday), White));
  return DrawFields(header_, u"/");
}

Status CalendarPanel::DrawDay(int day) const {
  const String text = day == EveryDay ? ProgramString(Str::EveryDay) : TRY(Format(u"%02d", day));
  if (day != editor_.Time().Day) return DrawCentered(DayArea(day), text, hoverDay_ == day ? White : DayColor);
  return editor_.Focus() == PickerField::Day ? DrawCentered(DayArea(day), text, SelectedNumberColor, NumberColor)
                                             : DrawCentered(DayArea(day), text, White, ChosenDayBackground);
}

Response CalendarPanel::HandleDays(Action& action) {
  std::optional<int> under;
  for (int day = FirstDay(); day <= editor_.LastDay(); ++day) {
    if (action.PointsAt(DayArea(day))) under = day;
  }
  const bool clicked = under && action.Code() == ControlActionCode::Click;
  if (clicked) editor_.PickDay(*under);
  return ConsumedIf(std::exchange(hoverDay_, under) != under || clicked);
}

}  // namespace tavrel
