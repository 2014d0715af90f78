/*
 * Points gBS at a table whose pool services go straight to malloc and free, without fault points
 * or a record of blocks.
 */
#include "sim/pool_only.h"

#include <cstdlib>

#include "uefi/system_table.h"

namespace tavrel::sim {
namespace {

// A board would refuse more too.
constexpr size_t LargestBlock = size_t{512} << 20;

Status Allocate(uefi::MemoryType, size_t size, void** block) {
  *block = size <= LargestBlock ? std::malloc(size) : nullptr;
  return *block != nullptr ? Status::Success : Status::OutOfResources;
}

Status Free(void* block) {
  std::free(block);
  return Status::Success;
}

}  // namespace

void UsePoolOnly() {
  // Static, since gBS still points at it after the return.
  static uefi::BootServices services{.AllocatePool = Allocate, .FreePool = Free};
  gBS = &services;
}

}  // namespace tavrel::sim
