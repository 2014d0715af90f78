#include "sim/real_time_clock.h"

#include "sim/events.h"

namespace tavrel::sim {
namespace {

using namespace std::chrono;
using Moment = sys_time<Duration>;

constexpr int16_t UnspecifiedTimeZone = 0x7FF;
constexpr int EarliestYear = 1998;
constexpr int LatestYear = 2099;

struct Calendar {
  Moment AtPowerOn = sys_days{2026y / March / 14} + 10h + 30min;
  int16_t TimeZone = UnspecifiedTimeZone;
  uint8_t Daylight = 0;
} gCalendar;

Status GetTime(uefi::Time* time, void*) {
  RequireTpl(Tpl::Callback, "GetTime");
  if (time == nullptr) return Status::InvalidParameter;
  SpendPoll();
  const Moment now = gCalendar.AtPowerOn + Now();
  const year_month_day date{floor<days>(now)};
  const hh_mm_ss clock{now - floor<days>(now)};
  *time = {.Year = static_cast<uint16_t>(int{date.year()}),
           .Month = static_cast<uint8_t>(unsigned{date.month()}),
           .Day = static_cast<uint8_t>(unsigned{date.day()}),
           .Hour = static_cast<uint8_t>(clock.hours().count()),
           .Minute = static_cast<uint8_t>(clock.minutes().count()),
           .Second = static_cast<uint8_t>(clock.seconds().count()),
           .TimeZone = gCalendar.TimeZone,
           .Daylight = gCalendar.Daylight};
  return Status::Success;
}

Status SetTime(const uefi::Time* time) {
  RequireTpl(Tpl::Callback, "SetTime");
  if (time == nullptr || time->Year < EarliestYear || time->Year > LatestYear) return Status::InvalidParameter;
  const year_month_day date{year{time->Year}, month{time->Month}, day{time->Day}};
  if (!date.ok() || time->Hour >= 24 || time->Minute >= 60 || time->Second >= 60) return Status::InvalidParameter;
  const Moment now = sys_days{date} + hours{time->Hour} + minutes{time->Minute} + seconds{time->Second};
  gCalendar = {now - Now(), time->TimeZone, time->Daylight};
  return Status::Success;
}

}  // namespace

void TransferRealTimeClock(Archive& archive) {
  Moment now = gCalendar.AtPowerOn + Now();
  archive(now, gCalendar.TimeZone, gCalendar.Daylight);
  gCalendar.AtPowerOn = now - Now();
}

void InstallRealTimeClock(uefi::RuntimeServices& services) {
  services.GetTime = GetTime;
  services.SetTime = SetTime;
  services.GetWakeupTime = [](bool*, bool*, uefi::Time*) { return Status::Unsupported; };
  services.SetWakeupTime = [](bool, const uefi::Time*) { return Status::Unsupported; };
}

}  // namespace tavrel::sim
