#include "board/boarvix/components/cpu.h"

#include "base/protocol.h"

namespace tavrel {
namespace {

// The list is another driver's, and a processor has a few levels of cache: a list without its end stops here.
constexpr size_t MostCacheEntries = 16;

uint32_t CacheKilobytes(const CpuRecord& cpu) {
  if (cpu.Caches == nullptr) return 0;
  uint32_t total = 0;
  for (const CpuCacheEntry& cache : std::span{cpu.Caches, MostCacheEntries}) {
    if (cache.Valid == 0) break;
    if (cache.Type == CpuCacheEntry::Unified) total += cache.Kilobytes;
  }
  return total;
}

}  // namespace

bool BoarvixCpu::Initialize() {
  auto* info = LocateProtocol<CpuInfoProtocol>();
  if (info == nullptr || IsError(info->GetRecord(info, 0, &record_))) record_ = nullptr;
  return true;
}

void BoarvixCpu::Describe(InfoLines& lines, Audience) const {
  if (record_ == nullptr) return;
  const AsciiView brand = record_->Brand != nullptr ? record_->Brand : "";
  lines.Add(u"%s %a", ProgramString(Str::ProcessorType).View(), brand);
  lines.Add(u"%s %d Mhz", ProgramString(Str::ProcessorFrequency).View(), record_->Megahertz);
  lines.Add(u"%s %d KB", ProgramString(Str::ProcessorCacheSize).View(), CacheKilobytes(*record_));
}

}  // namespace tavrel
