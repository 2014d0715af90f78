#pragma once

#include "protocols/guardel.h"

namespace tavrel {

inline constexpr int DaysPerWeek = 7;
inline constexpr int HoursPerDay = 24;

// A place on the grid: a cell, a day's name, or an hour's header. Never both of the last two.
struct GridPlace {
  static constexpr int Header = -1;

  int Day = 0;
  int Hour = Header;

  bool IsDayName() const { return Hour == Header; }
  bool IsHourHeader() const { return Day == Header; }
  // One step, going round at the edges.
  GridPlace MovedSideways(int direction) const;
  GridPlace MovedVertically(int direction) const;

  bool operator==(const GridPlace&) const = default;
};

class ScheduleEditor {
 public:
  // From setup's working copy, and back.
  Status Load();
  Status Save() const;

  bool IsRestricted(GridPlace cell) const { return (schedule_.Days[cell.Day] >> cell.Hour & 1) != 0; }

  // On an hour's header the two differ: a click makes all days alike, and Enter flips each by itself.
  void Click(GridPlace place);
  void Enter(GridPlace place);

 private:
  GuardelSchedule schedule_{};
  // Whether a day's name has filled it the last time, whatever became of its hours since.
  std::array<bool, DaysPerWeek> filled_{};
};

}  // namespace tavrel
