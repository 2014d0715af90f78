#include "base/protocol.h"
#include "protocols/board_settings.h"
#include "refboard/log.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

// Each clock is this one, divided by a whole number.
constexpr uint64_t OscillatorHertz = 307'200'000'000;
constexpr uint32_t UsualDivisor = OscillatorHertz / 100'000'000;

ClockChannelRecord gBaseClock{.Divisor = UsualDivisor, .Spread = 11};
ClockChannelRecord gPcieClock{.Divisor = UsualDivisor, .Spread = 50};
bool gLinkOpen;

ClockChannelRecord& RecordOf(ClockChannel channel) { return channel == ClockChannel::Base ? gBaseClock : gPcieClock; }

Status FindDivisor(ClockChannel, uint32_t rate, uint32_t* divisor, uint64_t*) {
  if (!gLinkOpen) return Status::NotReady;
  if (rate == 0) return Status::InvalidParameter;
  *divisor = (OscillatorHertz + rate / 2) / rate;
  return Status::Success;
}

Status FindNearestRate(ClockChannel channel, uint32_t rate, uint32_t* nearest, uint64_t* detail) {
  uint32_t divisor = 0;
  TRY(FindDivisor(channel, rate, &divisor, detail));
  *nearest = std::min<uint64_t>(OscillatorHertz / divisor, UINT32_MAX);
  Log("clock %d: asked for %ld Hz, can do %ld", channel, rate, *nearest);
  return Status::Success;
}

Status ReadRecord(ClockChannel channel, ClockChannelRecord* record, uint64_t*) {
  if (!gLinkOpen || !ScenarioFlag("clocks.readable", true)) return Status::DeviceError;
  *record = RecordOf(channel);
  return Status::Success;
}

Status WriteRecord(ClockChannel channel, const ClockChannelRecord* record, uint64_t*) {
  if (gLinkOpen) return Status::AccessDenied;
  RecordOf(channel) = *record;
  Log("clock %d set: divisor %d, spread %d, range %d", channel, record->Divisor, record->Spread, record->Range);
  return Status::Success;
}

Status OpenLink(uint32_t link) {
  gLinkOpen = link == AfterSaveDataProtocol::ClockLink;
  return gLinkOpen ? Status::Success : Status::NotFound;
}

Status CloseLink() { return std::exchange(gLinkOpen, false) ? Status::Success : Status::NotStarted; }

constexpr AfterSaveServiceProtocol Generator{.ReadRecord = ReadRecord,
                                             .WriteRecord = WriteRecord,
                                             .FindNearestRate = FindNearestRate,
                                             .FindDivisor = FindDivisor};
constexpr AfterSaveDataProtocol Link{.Open = OpenLink, .Close = CloseLink};

}  // namespace

Status StartClockGenerator() {
  TRY(InstallOnNewHandle(Link));
  return InstallOnNewHandle(Generator);
}

}  // namespace tavrel::refboard
