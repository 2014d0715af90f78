/*
 * Compares the pool, the open events and the task priority at the end of a scope with what the
 * constructor noted at its start. What was already live then is not held against the code under
 * test.
 */
#include "sim/leak_check.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>

#include "sim/events.h"
#include "sim/pool.h"
#include "sim/violation.h"

namespace tavrel::sim {

LeakCheck::LeakCheck() : allocations_{gAllocations.Count()}, events_{OpenEvents()}, level_{CurrentTpl()} {}

LeakCheck::~LeakCheck() {
  if (!armed_) return;
  CheckPool();
  if (!std::ranges::includes(events_, OpenEvents())) ReportViolation("An event is left over");
  if (CurrentTpl() != level_) ReportViolation("The task priority was not restored");
}

void LeakCheck::CheckPool() const {
  auto blocks = LivePoolBlocks();
  // With a count of 7 at the start, block 7 is older and passes, while block 8 is reported.
  std::erase_if(blocks, [&](const PoolBlock& block) { return block.Number <= allocations_; });
  if (blocks.empty()) return;
#if __has_feature(address_sanitizer)
  __asan_describe_address(blocks.front().Address);  // Prints who allocated it.
#endif
  ReportViolation("Pool blocks left over: " + std::to_string(blocks.size()) + ", the first of " +
                  std::to_string(blocks.front().Size) + " bytes");
}

}  // namespace tavrel::sim
