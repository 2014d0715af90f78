/*
 * Turns the raw bytes of a module's SPD memory into its capacity, maker and timings. DecodeSpd
 * puts the parts together, and adds the XMP profiles when their signature is there. One function
 * computes the timings for the base values and both profiles, led by a table of byte positions.
 */
#include "board/boarvix/spd.h"

#include <algorithm>
#include <span>

namespace tavrel {
namespace {

constexpr size_t DensityByte = 4;
constexpr size_t PackageByte = 6;
constexpr size_t OrganizationByte = 12;
constexpr size_t BusWidthByte = 13;
constexpr size_t MakerByte = 321;
constexpr size_t XmpSignatureByte = 384;
constexpr size_t XmpProfilesByte = 386;
constexpr size_t XmpVersionByte = 387;

constexpr uint8_t StackedPackage = 2;
constexpr uint8_t XmpSignature[] = {0x0C, 0x4A};
constexpr uint8_t SecondProfileEnabled = 1 << 1;
constexpr uint8_t FirstXmpVersion = 0x10;
constexpr size_t XmpProfileSize = 47;

// A time is a number of coarse steps, and a signed correction in picoseconds.
constexpr int CoarseStep = 125;
struct TimeBytes {
  size_t Coarse;
  size_t Fine;
};

// Positions count from the start of the span that goes with them, which need not be the start of
// the SPD image.
struct TimingBytes {
  TimeBytes Cycle, CasLatency, RasToCas, Precharge;
  size_t ActiveTime;  // Its upper four bits; the next byte has the rest.
};
constexpr TimingBytes BaseTimings{{18, 125}, {24, 123}, {25, 122}, {26, 121}, 27};
constexpr TimingBytes XmpTimings{{396, 431}, {401, 430}, {402, 429}, {403, 428}, 404};

// Speeds go by their trade names, which do not all round the same way.
struct Rounding {
  uint32_t Computed;
  uint32_t Named;
};
constexpr Rounding ClockNames[] = {{232, 233}, {666, 667}};
// Looked up with twice the clock that has already been named. A cycle of 1500 ps gives 666 MHz,
// named 667, and the doubled 1334 is named 1333.
constexpr Rounding RateNames[] = {{332, 333}, {532, 533}, {666, 667}, {1334, 1333}, {2132, 2133}, {2134, 2133}};

uint32_t Named(std::span<const Rounding> names, uint32_t computed) {
  const auto found = std::ranges::find(names, computed, &Rounding::Computed);
  return found != names.end() ? found->Named : computed;
}

DramTimings ComputeDramTimings(std::span<const uint8_t> spd, const TimingBytes& at) {
  const auto picoseconds = [spd](TimeBytes time) -> uint32_t {
    // The fine byte is signed: 8 coarse steps with 0xC2 are 1000 - 62 = 938 ps. A sum below zero
    // becomes 0 before it turns unsigned.
    return std::max(spd[time.Coarse] * CoarseStep + static_cast<int8_t>(spd[time.Fine]), 0);
  };
  const uint32_t cycle = picoseconds(at.Cycle);
  // The cycle time is the divisor of what follows.
  if (cycle == 0) return {};
  // Rounds up, because a delay must not be cut short: 13750 ps at 938 ps a cycle are 15 cycles,
  // not 14.
  const auto cycles = [cycle](uint32_t time) { return (time + cycle - 1) / cycle; };
  const uint32_t megahertz = Named(ClockNames, 1'000'000 / cycle);
  return {.Megahertz = megahertz,
          .DataRate = Named(RateNames, 2 * megahertz),
          .CasLatency = cycles(picoseconds(at.CasLatency)),
          .RasToCas = cycles(picoseconds(at.RasToCas)),
          .Precharge = cycles(picoseconds(at.Precharge)),
          .ActiveTime = cycles(((spd[at.ActiveTime] & 0xF) << 8 | spd[at.ActiveTime + 1]) * CoarseStep)};
}

// Codes that the standard had not given out yet are taken for the number itself.
uint32_t ModuleMegabytes(const SpdImage& spd) {
  const uint32_t density = spd[DensityByte] & 0xF;
  const uint32_t bus = spd[BusWidthByte] & 7;
  const uint32_t rankCode = spd[OrganizationByte] >> 3 & 7;

  const uint32_t dieMegabits = density < 8 ? 256 << density : density;
  const uint32_t busBits = bus < 4 ? 8 << bus : bus;
  const uint32_t chipBits = 4 << (spd[OrganizationByte] & 7);
  const uint32_t ranks = rankCode < 4 ? rankCode + 1 : rankCode;
  const uint32_t dies = (spd[PackageByte] & 3) == StackedPackage ? (spd[PackageByte] >> 4 & 7) + 1 : 1;
  // Multiplying by the bus width before dividing by the chip width keeps the division exact for
  // the usual widths. Dies of 8192 megabits on a 64-bit bus, with 8-bit chips and one rank, make
  // 1024 * 64 / 8 = 8192 megabytes.
  return dieMegabits / 8 * busBits / chipBits * ranks * dies;
}

}  // namespace

MemoryModule DecodeSpd(const SpdImage& spd) {
  const std::span<const uint8_t> bytes{spd};
  MemoryModule module{
      .Maker = spd[MakerByte], .Megabytes = ModuleMegabytes(spd), .Base = ComputeDramTimings(spd, BaseTimings)};
  // Without the signature, the version and both profiles stay 0.
  if (!std::ranges::equal(bytes.subspan(XmpSignatureByte, sizeof(XmpSignature)), XmpSignature)) return module;
  module.XmpVersion = spd[XmpProfilesByte] != 0 ? spd[XmpVersionByte] : FirstXmpVersion;
  module.Xmp[0] = ComputeDramTimings(spd, XmpTimings);
  if ((spd[XmpProfilesByte] & SecondProfileEnabled) != 0) {
    // The second profile has the layout of the first, 47 bytes on. Shifting the span lets the same
    // positions serve: its cycle time is at 396 + 47 = 443.
    module.Xmp[1] = ComputeDramTimings(bytes.subspan(XmpProfileSize), XmpTimings);
  }
  return module;
}

}  // namespace tavrel
