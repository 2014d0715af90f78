#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace tavrel::sim {

// Counts the attempts at one kind of operation, and makes chosen ones fail. `n` counts from 1, starting now.
class FaultPoint {
 public:
  void FailNth(size_t n) { Arm(count_ + n, count_ + n); }
  void FailFromNth(size_t n) { Arm(count_ + n, SIZE_MAX); }
  void StopFailing() { last_ = 0; }
  // Does something from outside at the n-th attempt from now, just before it, which then goes on as it would.
  void DuringNth(size_t n, std::function<void()> action) {
    duringAt_ = count_ + n;
    during_ = std::move(action);
  }

  size_t Count() const { return count_; }
  // Whether the failure last asked for has happened.
  bool HasStruck() const { return struck_; }

  // For the service: counts an attempt, and says whether it is to fail.
  bool Strikes() {
    ++count_;
    if (during_ && count_ == duringAt_) std::exchange(during_, {})();
    const bool strikes = count_ >= first_ && count_ <= last_;
    struck_ |= strikes;
    return strikes;
  }

 private:
  void Arm(size_t first, size_t last) {
    first_ = first;
    last_ = last;
    struck_ = false;
  }

  size_t count_ = 0;
  size_t first_ = 0;
  size_t last_ = 0;
  bool struck_ = false;
  size_t duringAt_ = 0;
  std::function<void()> during_;
};

}  // namespace tavrel::sim
