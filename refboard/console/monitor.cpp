#include "base/byte_sum.h"
#include "base/protocol.h"
#include "refboard/console/console.h"
#include "refboard/scenario.h"
#include "uefi/device_path.h"
#include "uefi/edid.h"
#include "uefi/graphics_output.h"

namespace tavrel::refboard {
namespace {

// One direction of a detailed timing.
struct Extent {
  static constexpr uint64_t Largest = 0xFFF;

  uint8_t ActiveLow;
  uint8_t BlankingLow;
  uint8_t BlankingHigh : 4;
  uint8_t ActiveHigh : 4;
};

struct Edid {
  static constexpr uint8_t FirstTimingIsNative = 0x02;

  std::array<uint8_t, 8> Header{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::array<uint8_t, 10> Product{};
  uint8_t Version = 1;
  uint8_t Revision = 4;
  std::array<uint8_t, 4> Display{};
  uint8_t Features = FirstTimingIsNative;
  std::array<uint8_t, 29> ColorsAndStandardTimings{};
  uint16_t PixelClockIn10kHz = 14'850;
  Extent Horizontal{};
  Extent Vertical{};
  std::array<uint8_t, 65> Rest{};
  uint8_t Checksum = 0;
};
static_assert(sizeof(Edid) == 128);

Edid gEdid;
constinit uefi::EdidDiscovered gDiscoveredEdid{sizeof(gEdid), gEdid.Header.data()};
constinit uefi::EdidActive gActiveEdid{sizeof(gEdid), gEdid.Header.data()};

Result<Extent> ParseExtent(AsciiView text) {
  const auto pixels = ParseScenarioNumber(text);
  if (!pixels || *pixels > Extent::Largest) return Status::InvalidParameter;
  return Extent{.ActiveLow = static_cast<uint8_t>(*pixels), .ActiveHigh = static_cast<uint8_t>(*pixels >> 8)};
}

// The handle of the display itself, which has a device path, as a graphics driver publishes it; not a console
// splitter's. Null without one.
Handle DisplayHandle() {
  Handle display = nullptr;
  for (const Handle handle : LocateHandles(uefi::GraphicsOutput::Id).ValueOr({})) {
    if (HandleProtocol<uefi::DevicePathNode>(handle) != nullptr) display = handle;
  }
  return display;
}

// Where a graphics driver puts them, which is where programs look for them. A driver that publishes its own keeps them.
Status PublishEdid() {
  Handle display = DisplayHandle();
  if (display != nullptr && HandleProtocol<uefi::EdidActive>(display) != nullptr) return Status::Success;
  TRY(InstallProtocol(display, gDiscoveredEdid));
  return InstallProtocol(display, gActiveEdid);
}

}  // namespace

AsciiView MonitorMode() { return ScenarioText("screen", "1920x1080"); }

Status StartMonitor() {
  AsciiView screen = MonitorMode();
  if (screen == "none") return Status::Success;
  gEdid.Horizontal = TRY(ParseExtent(TakeUntil(screen, 'x')));
  gEdid.Vertical = TRY(ParseExtent(screen));
  gEdid.Checksum -= SumOfBytes(BytesOf(gEdid));
  return PublishEdid();
}

}  // namespace tavrel::refboard
