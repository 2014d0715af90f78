// A fan's duty over the temperature, and the rules by which its five points move.
#pragma once

#include "display/pixels.h"
#include "protocols/setup_variable.h"

namespace tavrel {

// Values that a point must not have, both ends included.
struct ExcludedRun {
  int First;
  int Last;

  constexpr bool Contains(int value) const { return value >= First && value <= Last; }
};

struct CurveLimits {
  ExcludedRun Temperatures;
  ExcludedRun Duties;
  // The range of the last point.
  int CoolestFullSpeed;
  int HottestFullSpeed;
};

// The points are numbered from 0. The last one is where full speed begins, so it has no duty to change.
class Curve {
 public:
  static constexpr int PointCount = 5;
  static constexpr int LastPoint = PointCount - 1;
  static constexpr int Full = 100;

  // A line from the graph's left edge to its right, as distances right of and above the origin.
  using Outline = std::array<Point, PointCount + 3>;
  // Within the curve area. Those that do not apply are empty.
  using Zones = std::array<Rect, 3>;

  Curve() = default;
  // Values beyond the graph are taken as its edge.
  explicit Curve(const FanCurve& setting);

  FanCurve Setting() const;
  bool HasValuesOf(const Curve& other) const;
  int Temperature(int point) const { return points_[point].Temperature; }
  int Duty(int point) const { return points_[point].Duty; }
  Outline Corners() const;
  // On the screen.
  Point MarkerCenter(int point) const;

  // Both stop at the point's neighbours and skip what is excluded.
  void Drag(int point, Point pointer, const CurveLimits& limits);
  void Step(int point, int degrees, int percent, const CurveLimits& limits);
  // Where the point can go.
  Zones AllowedZones(int point, const CurveLimits& limits) const;

  bool operator==(const Curve&) const = default;

 private:
  enum class Snap : bool { Down, Up };

  struct CurvePoint {
    int Temperature = 0;
    int Duty = 0;
    Point Offset;  // A dragged point stands between whole values, so that it keeps to the pointer.

    bool operator==(const CurvePoint&) const = default;
  };

  static CurvePoint PointOf(int temperature, int duty);
  void Move(int point, Point center, Snap snap, const CurveLimits& limits);
  Point Confine(int point, Point center, const CurveLimits& limits) const;
  void Place(int point, Point center);

  std::array<CurvePoint, PointCount> points_;
};

}  // namespace tavrel
