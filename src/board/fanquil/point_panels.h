// The values of a custom curve's points, on a strip below the graph. The panel of a moving point goes with it.
#pragma once

#include "board/fanquil/graph.h"

namespace tavrel {

class PointPanels {
 public:
  Status Create(const FanScenery& scenery);
  Status Draw(const Curve& curve, std::optional<PointSelection> selection);

 private:
  struct Contents {
    int Temperature;
    int Duty;
    bool Selected;

    bool operator==(const Contents&) const = default;
  };

  Status Paint(int point, const Contents& contents);
  Point PlaceOnStrip(int point) const;
  Point PlaceBesideMarker(const Curve& curve, int point) const;

  Size size_;
  Layer strip_;
  std::array<Layer, Curve::PointCount> panels_;
  std::array<std::optional<Contents>, Curve::PointCount> painted_;
};

}  // namespace tavrel
