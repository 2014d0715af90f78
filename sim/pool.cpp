/*
 * Serves pool and pages from the C heap and keeps a record of each live block in gLive. Both kinds
 * go through Allocate and Free, which hold the fault point, the size limit and the byte counts.
 * InstallPool leaves the record alone, so blocks and the peak from earlier runs stay in it.
 */
#include "sim/pool.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "base/result.h"
#include "sim/events.h"
#include "sim/violation.h"

namespace tavrel::sim {
namespace {

constexpr size_t PageSize = 4096;
constexpr size_t LargestBlock = size_t{512} << 20;

enum class Kind { Pool, Pages };

struct Allocation {
  Kind Source;
  size_t Size;
  size_t Number;
};

// Keyed by the address's complement: a plain pointer here would hide lost blocks from the leak sanitizer.
std::unordered_map<uintptr_t, Allocation> gLive;
size_t gLiveBytes;
size_t gPeakBytes;

uintptr_t KeyOf(void* block) { return ~reinterpret_cast<uintptr_t>(block); }

Result<void*> Allocate(Kind kind, size_t size) {
  RequireTpl(Tpl::Notify, "Allocating memory");
  if (gAllocations.Strikes() || size > LargestBlock) return Status::OutOfResources;
  void* block = kind == Kind::Pages ? std::aligned_alloc(PageSize, size) : std::malloc(size);
  if (block == nullptr) return Status::OutOfResources;
  // The number orders blocks by age, and LeakCheck compares it with the count it noted.
  gLive[KeyOf(block)] = {kind, size, gAllocations.Count()};
  gLiveBytes += size;
  gPeakBytes = std::max(gPeakBytes, gLiveBytes);
  return block;
}

Status Free(Kind kind, void* block) {
  RequireTpl(Tpl::Notify, "Freeing memory");
  const auto found = gLive.find(KeyOf(block));
  // The kind has to match as well, so pages given to FreePool are a violation. So is null, which
  // is never in the record.
  if (found == gLive.end() || found->second.Source != kind) {
    ReportViolation("A block was freed twice, or never allocated in that way");
    return Status::InvalidParameter;
  }
  gLiveBytes -= found->second.Size;
  gLive.erase(found);
  std::free(block);
  return Status::Success;
}

Status AllocatePool(uefi::MemoryType, size_t size, void** block) {
  if (block == nullptr) return Status::InvalidParameter;
  *block = TRY(Allocate(Kind::Pool, size));
  return Status::Success;
}

Status FreePool(void* block) { return Free(Kind::Pool, block); }

// A process cannot choose where its heap lies, so a demand for low memory is not met.
Status AllocatePages(uefi::AllocateType how, uefi::MemoryType, size_t pages, uint64_t* address) {
  if (address == nullptr) return Status::InvalidParameter;
  if (how != uefi::AllocateType::AnyPages) return Status::NotFound;
  // Checked before the multiplication, which could otherwise overflow. The limit of 512 MiB is
  // 131072 pages of 4096 bytes.
  if (pages > LargestBlock / PageSize) return Status::OutOfResources;
  *address = reinterpret_cast<uintptr_t>(TRY(Allocate(Kind::Pages, pages * PageSize)));
  return Status::Success;
}

// The page count is ignored: the address must be the start of a block, and the whole block goes.
Status FreePages(uint64_t address, size_t) { return Free(Kind::Pages, reinterpret_cast<void*>(address)); }

}  // namespace

size_t PeakPoolBytes() { return gPeakBytes; }

std::vector<PoolBlock> LivePoolBlocks() {
  std::vector<PoolBlock> blocks;
  // A second complement turns the key back into the address.
  for (const auto& [key, live] : gLive) blocks.push_back({reinterpret_cast<void*>(~key), live.Size, live.Number});
  std::ranges::sort(blocks, {}, &PoolBlock::Number);
  return blocks;
}

void InstallPool(uefi::BootServices& services) {
  gAllocations.StopFailing();
  services.AllocatePool = AllocatePool;
  services.FreePool = FreePool;
  services.AllocatePages = AllocatePages;
  services.FreePages = FreePages;
}

}  // namespace tavrel::sim
