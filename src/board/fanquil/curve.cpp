/*
 * Turns a stored fan curve into five points with pixel offsets and back, and moves a point within
 * its neighbours and limits. Drag and Step both end in Move, which confines the wanted marker
 * centre, turns it into an offset and whole values, and then takes the point out of any excluded
 * run. Offsets count right of and above the graph's origin while marker centres are screen
 * positions, so Y changes sign between the two. A point keeps the offset it got from the layout in
 * force when it was made.
 */
#include "board/fanquil/curve.h"

#include <algorithm>

#include "board/fanquil/layout.h"

namespace tavrel {
namespace {

constexpr int DegreesApart = 5;
constexpr int SmallestZone = 2;
constexpr int Border = FanGraphLayout::Border;

// With 1 to 19 excluded, 5 becomes 20, while 0 and 20 stay as they are.
constexpr int NextAllowed(int value, const ExcludedRun& run) { return run.Contains(value) ? run.Last + 1 : value; }

// Only a run with room below it is left downwards, and not from its lowest value.
constexpr int PreviousAllowed(int value, const ExcludedRun& run) {
  // One step down from 20 gives 19. That becomes 0 if the run is 1 to 19, but goes back to 20 if
  // it is 0 to 19, as nothing lies below.
  return run.Contains(value) && run.First > 0 && value > run.First ? run.First - 1 : NextAllowed(value, run);
}

// Unlike std::clamp it takes crossed bounds, which a disordered stored curve gives.
constexpr int Between(int value, int low, int high) { return value >= high ? high : std::max(value, low); }

// A point between neighbours at 60 and 70 degrees can only be at 65, which makes a width of 0. The
// lower bound keeps such a zone visible.
Rect Zone(int left, int top, int right, int bottom) {
  const Size area = FanLayout->Graph.Curves;
  return {left, top, std::clamp(right - left, SmallestZone, area.Width),
          std::clamp(bottom - top, SmallestZone, area.Height)};
}

}  // namespace

// The setting holds no duty for the last point, so that one is fixed at full. The order of the
// temperatures is not checked here.
Curve::Curve(const FanCurve& setting) {
  for (int i = 0; i < PointCount; ++i) {
    points_[i] = PointOf(std::min<int>(setting.Temperatures[i], Full),
                         i == LastPoint ? Full : std::min<int>(setting.Duties[i], Full));
  }
}

// Offsets are dropped, so a point that was dragged between two values is stored with the higher
// one, as Place rounds up.
FanCurve Curve::Setting() const {
  FanCurve setting{};
  for (int i = 0; i < PointCount; ++i) setting.Temperatures[i] = Temperature(i);
  for (int i = 0; i < LastPoint; ++i) setting.Duties[i] = Duty(i);
  return setting;
}

// Unlike ==, this ignores the offsets: a drag that ends on the same whole values is no change.
bool Curve::HasValuesOf(const Curve& other) const {
  return std::ranges::equal(points_, other.points_, [](const CurvePoint& a, const CurvePoint& b) {
    return a.Temperature == b.Temperature && a.Duty == b.Duty;
  });
}

Curve::Outline Curve::Corners() const {
  const auto& [first, second, third, fourth, last] = points_;
  // Between the fourth point and the last the duty does not slope. With the fourth at 75 degrees
  // and 60 percent and the last at 80 degrees, the line runs flat to 80 and then rises straight to
  // 100.
  return {Point{0, first.Offset.Y},
          first.Offset,
          second.Offset,
          third.Offset,
          fourth.Offset,
          Point{last.Offset.X, fourth.Offset.Y},
          last.Offset,
          PointOf(Full, Full).Offset};
}

// A value of 0 lies on the graph's border.
Point Curve::MarkerCenter(int point) const {
  const auto& [temperature, duty, offset] = points_[point];
  return FanLayout->Graph.Origin() +
         Point{temperature == 0 && point != LastPoint ? -Border : offset.X, duty == 0 ? Border + 1 : 2 - offset.Y};
}

void Curve::Drag(int point, Point pointer, const CurveLimits& limits) { Move(point, pointer, Snap::Up, limits); }

void Curve::Step(int point, int degrees, int percent, const CurveLimits& limits) {
  const FanGraphLayout& graph = FanLayout->Graph;
  // The pixel that stands for a point's values is the one above and left of its marker's centre.
  const Point target = MarkerCenter(point) + Point{degrees * graph.PerDegree() - 1, -percent * graph.PerPercent() - 1};
  Move(point, target, degrees + percent > 0 ? Snap::Up : Snap::Down, limits);
}

Curve::Zones Curve::AllowedZones(int point, const CurveLimits& limits) const {
  const FanGraphLayout& graph = FanLayout->Graph;
  const int perDegree = graph.PerDegree();
  const int perPercent = graph.PerPercent();
  const int height = graph.Curves.Height;
  const auto rightOf = [&](int temperature) { return std::max(temperature, 1) * perDegree; };
  // Converts a height above the origin to a row from the top. A height of 0 counts as one percent,
  // so that the zone for duty 0 has a row to fill.
  const auto topOf = [&](int offset) { return height - (offset == 0 ? perPercent : offset); };

  if (point == LastPoint) {
    // The last point moves only sideways, so its zone is a strip one percent high at its own
    // height.
    const int coolest = std::max(Temperature(point - 1) + DegreesApart, limits.CoolestFullSpeed);
    const int top = topOf(points_[point].Offset.Y);
    return {Zone(coolest * perDegree, top, rightOf(limits.HottestFullSpeed), top + perPercent)};
  }

  const int leastTemperature = limits.Temperatures.Last + 1;
  const int leastDuty = limits.Duties.Last + 1;
  const CurvePoint& next = points_[point + 1];
  const int coolest = point == 0 ? leastTemperature : Temperature(point - 1) + DegreesApart;
  const int hottest = next.Temperature - DegreesApart;
  // While the point before is below the least duty above the run, that least duty is the lower
  // bound. Otherwise the point before is the bound, and the duties under the run are out of reach.
  const bool reachesRun = point == 0 || Duty(point - 1) < leastDuty;
  const int left = coolest * perDegree;
  const int right = rightOf(hottest);
  const int top = topOf(next.Offset.Y);
  const int bottom = height + perPercent - (reachesRun ? leastDuty * perPercent : points_[point - 1].Offset.Y);

  Zones zones;
  auto& [main, cooler, slower] = zones;
  if (leastTemperature <= hottest && leastDuty <= next.Duty) main = Zone(left, top, right, bottom);
  // Temperatures below the run exist only if it does not start at 0, and only the first point or
  // one whose neighbour is cool enough gets there.
  if ((point == 0 || coolest < leastTemperature) && limits.Temperatures.First > 0) {
    cooler = Zone(0, top, rightOf(limits.Temperatures.First - 1), bottom);
  }
  // For duties 1 to 19 this is the single row of duty 0. For a run from 0 it stays empty.
  if (reachesRun && limits.Duties.First > 0) {
    slower = Zone(left, topOf((limits.Duties.First - 1) * perPercent), right, height);
  }
  return zones;
}

Curve::CurvePoint Curve::PointOf(int temperature, int duty) {
  return {temperature, duty, {temperature * FanLayout->Graph.PerDegree(), duty * FanLayout->Graph.PerPercent()}};
}

void Curve::Move(int point, Point center, Snap snap, const CurveLimits& limits) {
  const Point confined = Confine(point, center, limits);
  // A marker's own centre must not go through Place, which would read it as one pixel further
  // right and lower, and so make 30 degrees 31.
  if (confined != MarkerCenter(point)) Place(point, confined);
  if (point == LastPoint) return;

  const auto allowed = snap == Snap::Up ? NextAllowed : PreviousAllowed;
  const int temperature = allowed(Temperature(point), limits.Temperatures);
  const int duty = allowed(Duty(point), limits.Duties);
  if (temperature != Temperature(point) || duty != Duty(point)) points_[point] = PointOf(temperature, duty);
}

Point Curve::Confine(int point, Point center, const CurveLimits& limits) const {
  const FanGraphLayout& graph = FanLayout->Graph;
  const Point origin = graph.Origin();
  const int apart = DegreesApart * graph.PerDegree();
  const auto columnOf = [&](int temperature) { return origin.X + temperature * graph.PerDegree() - 1; };

  // The bounds are marker centres, set so that Place gives exactly five degrees from the neighbour
  // and at most the neighbour's duty on that side. Duties therefore never fall from left to right
  // by a move.
  Point lowerLeft = point == 0 ? origin + Point{-Border, Border} : MarkerCenter(point - 1) + Point{apart - 1, -1};
  Point upperRight{columnOf(limits.HottestFullSpeed), graph.CurveArea().Y};
  if (point == LastPoint) {
    lowerLeft.X = std::max(lowerLeft.X, columnOf(limits.CoolestFullSpeed));
  } else {
    upperRight = MarkerCenter(point + 1) - Point{apart + 1, 1};
  }
  return {Between(center.X, lowerLeft.X, upperRight.X), Between(center.Y, upperRight.Y, lowerLeft.Y)};
}

void Curve::Place(int point, Point center) {
  const FanGraphLayout& graph = FanLayout->Graph;
  // Rounds up. At 4 pixels per degree, offsets 117 to 120 all give 30, and 116 gives 29.
  const auto valueOf = [](int offset, int perUnit) { return (offset + perUnit - 1) / perUnit; };
  CurvePoint& placed = points_[point];
  placed.Offset.X = std::clamp(center.X - graph.Origin().X + 1, 0, graph.Curves.Width);
  placed.Temperature = valueOf(placed.Offset.X, graph.PerDegree());
  if (point == LastPoint) return;
  placed.Offset.Y = std::clamp(graph.Origin().Y - center.Y + 1, 0, graph.Curves.Height);
  placed.Duty = valueOf(placed.Offset.Y, graph.PerPercent());
}

}  // namespace tavrel
