#include "protocols/cpu_info.h"

#include "base/protocol.h"
#include "refboard/devices/devices.h"

namespace tavrel::refboard {
namespace {

constexpr uint8_t DataCache = 1;

constexpr CpuCacheEntry Caches[] = {{.Valid = 1, .Type = DataCache, .Kilobytes = 256},
                                    {.Valid = 1, .Type = CpuCacheEntry::Unified, .Kilobytes = 2048},
                                    {.Valid = 1, .Type = CpuCacheEntry::Unified, .Kilobytes = 20480},
                                    {}};

constexpr CpuRecord Processor{.Brand = "x86-64, 8 x 3.60 GHz", .Megahertz = 3600, .Caches = Caches};

Status GetRecord(CpuInfoProtocol*, size_t processor, const CpuRecord** record) {
  if (processor != 0) return Status::NotFound;
  *record = &Processor;
  return Status::Success;
}

constexpr CpuInfoProtocol CpuInfo{GetRecord};

}  // namespace

Status StartCpuInfo() { return InstallOnNewHandle(CpuInfo); }

}  // namespace tavrel::refboard
