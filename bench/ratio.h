#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <type_traits>

namespace tavrel {

// With TAVREL_BENCH_ONCE in the environment, each side is timed once, over a few calls: the figures mean nothing then,
// but the test suite sees every benchmark run and print its lines.
inline bool RunOnce() {
  static const bool once = std::getenv("TAVREL_BENCH_ONCE") != nullptr;
  return once;
}

// As many whatever the machine's speed, for a benchmark may check that its work has had its effect.
inline constexpr int CallsWhenOnce = 3;

// The processor time that one call takes, averaged over enough calls for the clock to be exact.
double SecondsPerCall(auto& work) {
  // Processor time is slow to read, so the wall clock says when it is enough.
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds{20};
  const std::clock_t start = std::clock();
  int calls = 0;
  for (; RunOnce() ? calls < CallsWhenOnce : calls == 0 || Clock::now() < end; ++calls) {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
    } else {
      benchmark::DoNotOptimize(work());
    }
    benchmark::ClobberMemory();
  }
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / calls;
}

// Prints `name ratio`. The two take turns and the best round of each counts, which keeps a busy machine out of it.
void PrintRatio(const char* name, auto work, auto yardstick) {
  const int Rounds = RunOnce() ? 1 : 15;
  double bestOfWork = SecondsPerCall(work);
  double bestOfYardstick = SecondsPerCall(yardstick);
  for (int round = 1; round < Rounds; ++round) {
    bestOfWork = std::min(bestOfWork, SecondsPerCall(work));
    bestOfYardstick = std::min(bestOfYardstick, SecondsPerCall(yardstick));
  }
  std::printf("%s %.3f\n", name, bestOfWork / bestOfYardstick);
}

// For work that lasts milliseconds and must be undone, untimed, before it can be done again.
void PrintRatio(const char* name, auto work, auto undo, auto yardstick) {
  const int Rounds = RunOnce() ? 1 : 30;
  double bestOfWork = std::numeric_limits<double>::max();
  double bestOfYardstick = bestOfWork;
  for (int round = 0; round < Rounds; ++round) {
    const std::clock_t start = std::clock();
    work();
    bestOfWork = std::min(bestOfWork, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    undo();
    bestOfYardstick = std::min(bestOfYardstick, SecondsPerCall(yardstick));
  }
  std::printf("%s %.3f\n", name, bestOfWork / bestOfYardstick);
}

}  // namespace tavrel
