// Pool and pages, on the C heap, where the sanitizers watch them.
#pragma once

#include <vector>

#include "sim/fault_point.h"
#include "uefi/boot_services.h"

namespace tavrel::sim {

// Fails with Status::OutOfResources.
inline FaultPoint gAllocations;

struct PoolBlock {
  void* Address;
  size_t Size;
  size_t Number;  // gAllocations.Count() when it was made
};

// The most that pool and pages have held at once since the process began.
size_t PeakPoolBytes();

// Those not yet freed, oldest first.
std::vector<PoolBlock> LivePoolBlocks();

void InstallPool(uefi::BootServices& services);

}  // namespace tavrel::sim
