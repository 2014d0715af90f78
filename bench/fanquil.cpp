// From a move of the pointer that drags a point of a fan's curve to the finished Blt at 1920x1080, over one memcpy of
// a whole frame.
#include <cstring>
#include <vector>

#include "bench/ratio.h"
#include "board/fanquil/layout.h"
#include "sim/tablet.h"
#include "tests/support/setup_test.h"

using namespace tavrel;
using namespace std::chrono_literals;
using enum uefi::ScanCode;

namespace {

struct User : SetupTest {
  using SetupTest::GoTo, SetupTest::MoveTo, SetupTest::Open, SetupTest::Press;
};

// Long enough for the page to read the pointer once.
constexpr auto StepTime = 60ms;

}  // namespace

int main() {
  sim::StartServices();
  sim::Start([] { Must(sim::RunBoard()); });
  sim::Settle();
  User::Press(Delete);
  User::GoTo(u"Monitor");
  User::Open(u"Fanquil");
  User::Press({Down, sim::Enter, Right, Right, Right, Right, Right, sim::Enter});

  const FanGraphLayout& graph = FanLayout->Graph;
  const Point marker = graph.Origin() + Point{50 * graph.PerDegree(), -65 * graph.PerPercent()};
  User::MoveTo(marker);
  sim::SetButton(sim::Button::Left, true);

  const std::vector<Pixel> frame = sim::Screen().Pixels;
  std::vector<Pixel> copy = frame;
  int step = 0;
  const auto drag = [&] {
    const int distance = 10 + 10 * (step++ % 12);
    sim::MovePointer(marker + Point{-distance, distance});
    sim::RunFor(StepTime);
    sim::TakeBltLog();
  };
  PrintRatio("fan_drag_step", drag, [&] { std::memcpy(copy.data(), frame.data(), frame.size() * sizeof(Pixel)); });
  // Nothing was measured unless the point's panel has come along.
  return FindText(u"P1", graph.CurveArea()) ? 0 : 1;
}
