// What a DDR4 module's SPD memory says about it.
#pragma once

#include <array>
#include <cstdint>

namespace tavrel {

using SpdImage = std::array<uint8_t, 512>;

// The last four are clock cycles. All are 0 where the module gives no cycle time.
struct DramTimings {
  uint32_t Megahertz = 0;
  uint32_t DataRate = 0;
  uint32_t CasLatency = 0;
  uint32_t RasToCas = 0;
  uint32_t Precharge = 0;
  uint32_t ActiveTime = 0;
};

struct MemoryModule {
  uint8_t Maker = 0;
  uint32_t Megabytes = 0;
  DramTimings Base;
  uint8_t XmpVersion = 0;  // Major and minor, in four bits each.
  std::array<DramTimings, 2> Xmp;
};

MemoryModule DecodeSpd(const SpdImage& spd);

}  // namespace tavrel
