#include "display/drawing/gradient.h"

#include "display/drawing/fills.h"
#include "display/drawing/mixing.h"
#include "display/drawing/shapes.h"

namespace tavrel {
namespace {

// How a channel's values are spread over the positions of a gradient.
struct StepPlan {
  int Run = 1;         // Positions for each value.
  int StepSize = 1;    // From one value to the next,
  int ExtraSteps = 0;  // but this many steps are larger by one.
  // For each period that is not zero, a run grows by one whenever that many positions and one more have passed.
  std::array<int, 9> Periods{};
};

auto BuildCorrectionPeriods(int positions, int leftOver) {
  decltype(StepPlan::Periods) periods{};
  for (int& period : periods) {
    if (leftOver <= 0) break;
    period = positions / leftOver;
    if (positions % leftOver == 0) break;
    leftOver -= positions / (period + 1);
  }
  return periods;
}

StepPlan SplitStepRatio(int positions, int values) {
  if (values > positions) return {.StepSize = values / positions, .ExtraSteps = values % positions};
  return {.Run = positions / values, .Periods = BuildCorrectionPeriods(positions, positions % values)};
}

class ChannelStepper {
 public:
  ChannelStepper(int start, int end, int positions)
      : value_{start},
        end_{end},
        plan_{SplitStepRatio(positions, std::max(start, end) - std::min(start, end) + 1)},
        runLeft_{plan_.Run} {}

  int Next() {
    if (runLeft_ == 0) Step();
    --runLeft_;
    ++position_;
    for (const int period : plan_.Periods) {
      if (period != 0 && position_ % (period + 1) == 0) ++runLeft_;
    }
    return value_;
  }

 private:
  void Step() {
    const int size = plan_.StepSize + (plan_.ExtraSteps-- > 0 ? 1 : 0);
    value_ = std::clamp(end_, value_ - size, value_ + size);
    runLeft_ = plan_.Run;
  }

  int value_;
  int end_;
  StepPlan plan_;
  int runLeft_;
  int position_ = 1;
};

GradientRange FitRange(GradientRange range, int first, int last) {
  if (range.First == 0 || range.First < first) range.First = first;
  if (range.Last == 0 || range.Last > last) range.Last = last;
  return range.Last < range.First ? GradientRange{first, last} : range;
}

// Calls paint(position, colour) for the `count` positions from `first` on. A single position gets no gradient.
void WalkGradient(const Gradient& gradient, int first, int count, auto paint) {
  if (count <= 1) return;
  const GradientRange range = FitRange(gradient.Range, first, first + count - 1);
  const int positions = range.Last - range.First + 1;
  ChannelStepper red{RedOf(gradient.Start), RedOf(gradient.End), positions};
  ChannelStepper green{GreenOf(gradient.Start), GreenOf(gradient.End), positions};
  ChannelStepper blue{BlueOf(gradient.Start), BlueOf(gradient.End), positions};
  Pixel color = gradient.Start;
  for (int position = first; position < first + count; ++position) {
    if (position >= range.First && position <= range.Last) color = Rgb(red.Next(), green.Next(), blue.Next());
    paint(position, color);
  }
}

Rect AreaOf(PixelView image, const Rect& box, const Gradient& gradient) {
  return gradient.WholeBox ? box : FindInterior(image, box, gradient.Boundary);
}

}  // namespace

void FillGradientVertical(Canvas canvas, const Rect& box, const Gradient& gradient) {
  const Rect area = AreaOf(canvas, box, gradient);
  WalkGradient(gradient, area.Y, area.Height,
               [&](int y, Pixel color) { FillRowInterior(canvas, box, y, color, gradient.Boundary); });
}

void FillGradientHorizontal(Canvas canvas, const Rect& box, const Gradient& gradient) {
  const Rect area = AreaOf(canvas, box, gradient);
  if (area.Width <= 1) return;
  const Rect shown = canvas.Clip().Intersection(area);
  const Canvas firstRow = canvas.ClippedTo({shown.X, shown.Y, shown.Width, 1});
  WalkGradient(gradient, area.X, area.Width, [&](int x, Pixel color) { DrawPoint(firstRow, {x, shown.Y}, color); });
  for (int row = 1; row < shown.Height; ++row) DrawLayerToBuffer(canvas, {0, row}, firstRow, MixOpaque);
}

}  // namespace tavrel
