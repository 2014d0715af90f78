// From a key to the finished Blt in setup at 1920x1080, over one memcpy of a whole frame.
#include <malloc.h>

#include <cstring>
#include <vector>

#include "bench/ratio.h"
#include "tests/support/machine_test.h"

using namespace tavrel;
using uefi::ScanCode;

namespace {

void Press(sim::Key key) {
  sim::QueueKey(key);
  sim::Settle();
  sim::TakeBltLog();
}

}  // namespace

int main() {
  // Firmware knows no page faults. Here each screen-sized block would be mapped afresh, at many times the cost of using
  // it.
  constexpr int LargestHeapBlock = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, -1);

  sim::StartServices();
  sim::Start([] { Must(sim::RunBoard()); });
  sim::Settle();
  Press(ScanCode::Delete);

  const std::vector<Pixel> frame = sim::Screen().Pixels;
  std::vector<Pixel> copy = frame;
  const auto measure = [&](const char* name, auto... steps) {
    PrintRatio(name, steps..., [&] { std::memcpy(copy.data(), frame.data(), frame.size() * sizeof(Pixel)); });
  };

  Press(ScanCode::Right);
  // To and fro, for at the end of the page a key would do nothing.
  bool down = false;
  measure("focus_move", [&] { Press((down = !down) ? ScanCode::Down : ScanCode::Up); });

  Press(ScanCode::Home);
  measure("popup_open", [] { Press(sim::Enter); }, [] { Press(ScanCode::Escape); });

  measure("tab_change", [] { Press(ScanCode::Right); });
}
