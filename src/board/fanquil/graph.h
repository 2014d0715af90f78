// What changes within the graph: the curves, the markers of the points, their allowed zones, and the key hint.
#pragma once

#include "board/fanquil/fans.h"
#include "board/fanquil/scenery.h"

namespace tavrel {

struct PointSelection {
  int Point;
  bool Moving;
};

// On the screen.
Rect MarkerBounds(const Curve& curve, int point);

class FanGraph {
 public:
  Status Create();
  void Draw(const FanScenery& scenery, const FanState& entry, std::optional<PointSelection> selection);

 private:
  // All that decides the plot's pixels, which are painted only when this changes.
  struct Plot {
    Curve::Outline Shown;
    std::optional<Curve::Outline> Saved;  // Under a custom curve.
    std::optional<Curve::Zones> Zones;    // While a point moves.

    bool operator==(const Plot&) const = default;
  };

  void Paint(const FanScenery& scenery, const Plot& plot);
  Status CreateKeyHint();

  Layer plot_;
  std::optional<Plot> painted_;
  std::array<Layer, Curve::PointCount> markers_;
  Layer keyHint_;
};

}  // namespace tavrel
