// The freestanding memory functions exist only in firmware, so they are checked here: for every size around their
// block sizes, and overlaps in both directions.
#include <cstring>

#include "tests/vm/probe.h"

namespace tavrel {
namespace {

constexpr size_t LargestSize = 300;
constexpr size_t Offsets[] = {0, 1, 7, 8, 127, 129, 320};

using Area = std::array<uint8_t, 640>;

// No byte equals one that is a power of two away.
uint8_t PatternAt(size_t index) { return index % 251; }

Area Pattern() {
  Area area;
  for (size_t i = 0; i < area.size(); ++i) area[i] = PatternAt(i);
  return area;
}

bool OnlyRangeChanged(const Area& area, size_t start, size_t size, auto expectedAt) {
  for (size_t i = 0; i < area.size(); ++i) {
    if (area[i] != (i - start < size ? expectedAt(i - start) : PatternAt(i))) return false;
  }
  return true;
}

bool Moves(size_t to, size_t from, size_t size) {
  Area area = Pattern();
  memmove(&area[to], &area[from], size);
  return OnlyRangeChanged(area, to, size, [&](size_t i) { return PatternAt(from + i); });
}

bool Fills(size_t start, size_t size) {
  Area area = Pattern();
  memset(&area[start], 0xFE, size);
  return OnlyRangeChanged(area, start, size, [](size_t) { return 0xFE; });
}

bool FindsDifferenceAt(size_t place) {
  const Area lower = Pattern();
  Area higher = lower;
  higher[place] = 0xFF;
  higher[place + 1] = 0;
  return memcmp(&lower, &higher, place) == 0 && memcmp(&lower, &higher, place + 1) < 0 &&
         memcmp(&higher, &lower, place + 16) > 0 && memchr(&higher, 0xFF, place) == nullptr &&
         memchr(&higher, 0xFF, place + 1) == &higher[place];
}

}  // namespace

Status RunProbe() {
  for (size_t size = 0; size <= LargestSize; ++size) {
    if (!FindsDifferenceAt(size)) Report("wrong: comparing %d bytes", size);
    for (const size_t to : Offsets) {
      if (!Fills(to, size)) Report("wrong: filling %d bytes at %d", size, to);
      for (const size_t from : Offsets) {
        if (!Moves(to, from, size)) Report("wrong: moving %d bytes from %d to %d", size, from, to);
      }
    }
  }
  return Status::Success;
}

}  // namespace tavrel
