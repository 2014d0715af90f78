#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <type_traits>

namespace tavrel {

// The seconds that one call takes, averaged over enough calls for the clock to be exact.
double SecondsPerCall(auto& work) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds LeastTime{20};
  const auto start = Clock::now();
  int calls = 0;
  for (; Clock::now() - start < LeastTime; ++calls) {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
    } else {
      benchmark::DoNotOptimize(work());
    }
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / std::max(calls, 1);
}

// Prints `name ratio`. The two take turns and the best round of each counts, which keeps a busy machine out of it.
void PrintRatio(const char* name, auto work, auto yardstick) {
  constexpr int Rounds = 15;
  double bestOfWork = SecondsPerCall(work);
  double bestOfYardstick = SecondsPerCall(yardstick);
  for (int round = 1; round < Rounds; ++round) {
    bestOfWork = std::min(bestOfWork, SecondsPerCall(work));
    bestOfYardstick = std::min(bestOfYardstick, SecondsPerCall(yardstick));
  }
  std::printf("%s %.3f\n", name, bestOfWork / bestOfYardstick);
}

}  // namespace tavrel
