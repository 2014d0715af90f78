#pragma once

#include <vector>

#include "base/scope.h"

namespace tavrel::sim {

// Reports a violation unless the code that runs during its life gives back every pool block and event that it takes,
// and leaves the task priority as it was.
class [[nodiscard]] LeakCheck : Pinned {
 public:
  LeakCheck();
  ~LeakCheck();

  void Dismiss() { armed_ = false; }

 private:
  void CheckPool() const;

  size_t allocations_;
  std::vector<EventHandle> events_;
  Tpl level_;
  bool armed_ = true;
};

}  // namespace tavrel::sim
