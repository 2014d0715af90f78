#include "board/guardel/schedule_editor.h"

#include "core/browser/working_copy.h"

namespace tavrel {
namespace {

constexpr uint32_t WholeDay = (1U << HoursPerDay) - 1;

int Around(int value, int first, int last) {
  if (value < first) return last;
  return value > last ? first : value;
}

}  // namespace

GridPlace GridPlace::MovedSideways(int direction) const {
  return {Day, Around(Hour + direction, IsHourHeader() ? 0 : Header, HoursPerDay - 1)};
}

GridPlace GridPlace::MovedVertically(int direction) const {
  return {Around(Day + direction, IsDayName() ? 0 : Header, DaysPerWeek - 1), Hour};
}

Status ScheduleEditor::Load() {
  const Status status = HiiGetBrowserData(GuardelScheduleName, MutableBytesOf(schedule_));
  // A schedule that is there but cannot be read must not pass for an empty one, or Ok would wipe it.
  return status == Status::NotFound || status == Status::Unsupported ? Status::Success : status;
}

Status ScheduleEditor::Save() const { return HiiSetBrowserData(GuardelScheduleName, BytesOf(schedule_)); }

void ScheduleEditor::Click(GridPlace place) {
  if (!place.IsHourHeader()) return Enter(place);
  const uint32_t hour = 1U << place.Hour;
  const bool onAllDays = std::ranges::all_of(schedule_.Days, [hour](uint32_t day) { return (day & hour) != 0; });
  for (uint32_t& day : schedule_.Days) day = onAllDays ? day & ~hour : day | hour;
}

void ScheduleEditor::Enter(GridPlace place) {
  if (place.IsDayName()) {
    filled_[place.Day] = !filled_[place.Day];
    schedule_.Days[place.Day] = filled_[place.Day] ? WholeDay : 0;
  } else if (place.IsHourHeader()) {
    for (uint32_t& day : schedule_.Days) day ^= 1U << place.Hour;
  } else {
    schedule_.Days[place.Day] ^= 1U << place.Hour;
  }
}

}  // namespace tavrel
