#include "board/boarvix/components/cpu.h"

#include "core/base/protocol.h"

namespace tavrel {
namespace {

uint32_t CacheKilobytes(const CpuRecord& cpu) {
  uint32_t total = 0;
  for (const CpuCacheEntry* cache = cpu.Caches; cache != nullptr && cache->Valid != 0; ++cache) {
    if (cache->Type == CpuCacheEntry::Unified) total += cache->Kilobytes;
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
