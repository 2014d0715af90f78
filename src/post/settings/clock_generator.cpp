#include "post/settings/clock_generator.h"

#include "base/protocol.h"
#include "base/scope.h"
#include "protocols/board_settings.h"
#include "protocols/boot_failure_info.h"
#include "protocols/setup_variable.h"

namespace tavrel {
namespace {

// In tenths of a megahertz, as setup stores the base clock.
constexpr uint16_t UsualBaseClock = 1000;
constexpr uint16_t LowestBaseClock = 960;
constexpr uint64_t HertzPerStep = 100'000;

uint16_t BaseClockOf(const SetupVariable& setup) {
  return setup.BaseClock < LowestBaseClock ? UsualBaseClock : setup.BaseClock;
}

BaseClockRange RangeOf(const SetupVariable& setup) {
  using enum BaseClockRange;
  if (setup.BaseClockRange != Auto) return setup.BaseClockRange;
  const uint16_t clock = BaseClockOf(setup);
  if (clock >= 2300) return Mhz250;
  if (clock >= 1400) return Mhz167;
  return clock >= 1058 ? Mhz125 : Mhz100;
}

uint8_t SpreadCode(SpreadSpectrum spread, SpreadSpectrum automatic) {
  switch (spread == SpreadSpectrum::Auto ? automatic : spread) {
    case SpreadSpectrum::Minimal: return 11;
    case SpreadSpectrum::Low: return 17;
    case SpreadSpectrum::Medium: return 23;
    case SpreadSpectrum::High: return 50;
    default: return 0;
  }
}

class ClockGenerator {
 public:
  ClockGenerator(const AfterSaveServiceProtocol& service, const AfterSaveDataProtocol& link, uint32_t rate,
                 bool alwaysWrite)
      : service_{service}, link_{link}, rate_{rate}, alwaysWrite_{alwaysWrite} {}

  Status SetBaseClock(uint8_t spread, BaseClockRange range) {
    const Answers answers = Ask(ClockChannel::Base);
    ClockChannelRecord record = TRY(answers.Record);
    record.Divisor = TRY(answers.Divisor);
    record.Spread = spread;
    record.Range = std::to_underlying(range);
    return Write(ClockChannel::Base, *answers.Record, record);
  }

  Status SetPcieClock(uint8_t spread) {
    const ClockChannelRecord present = TRY(Ask(ClockChannel::Pcie).Record);
    ClockChannelRecord record = present;
    record.Spread = spread;
    return Write(ClockChannel::Pcie, present, record);
  }

 private:
  struct Answers {
    Result<uint32_t> Divisor;
    Result<ClockChannelRecord> Record;
  };

  Answers Ask(ClockChannel channel) {
    link_.Open(AfterSaveDataProtocol::ClockLink);
    const ScopeExit close{link_.Close};
    service_.FindNearestRate(channel, rate_, &rate_, &detail_);
    return {FindDivisor(channel), ReadRecord(channel)};
  }

  Result<uint32_t> FindDivisor(ClockChannel channel) {
    uint32_t divisor = 0;
    TRY(service_.FindDivisor(channel, rate_, &divisor, &detail_));
    return divisor;
  }

  Result<ClockChannelRecord> ReadRecord(ClockChannel channel) {
    ClockChannelRecord record{};
    TRY(service_.ReadRecord(channel, &record, &detail_));
    return record;
  }

  Status Write(ClockChannel channel, const ClockChannelRecord& present, const ClockChannelRecord& wanted) {
    return wanted == present && !alwaysWrite_ ? Status::Success : service_.WriteRecord(channel, &wanted, &detail_);
  }

  const AfterSaveServiceProtocol& service_;
  const AfterSaveDataProtocol& link_;
  // The generator rounds it, and is later asked about what it made of it.
  uint32_t rate_;
  bool alwaysWrite_;
  uint64_t detail_ = 0;
};

}  // namespace

void ApplySetupToBoardAfterSave() {
  const auto setup = GetVariable<SetupVariable>(SetupVariableName);
  const auto* failure = LocateProtocol<BootFailureInfoProtocol>();
  const auto* service = LocateProtocol<AfterSaveServiceProtocol>();
  const auto* link = LocateProtocol<AfterSaveDataProtocol>();
  if (!setup || failure == nullptr || service == nullptr || link == nullptr) return;

  const uint32_t rate = std::min<uint64_t>(BaseClockOf(*setup) * HertzPerStep, UINT32_MAX);
  ClockGenerator generator{*service, *link, rate, failure->Recovery == 1};
  // A base clock that the user has chosen is kept steady.
  const SpreadSpectrum automatic = setup->BaseClock == 0 ? SpreadSpectrum::Minimal : SpreadSpectrum::Disabled;
  generator.SetBaseClock(SpreadCode(setup->BaseClockSpread, automatic), RangeOf(*setup));
  generator.SetPcieClock(SpreadCode(setup->PcieClockSpread, SpreadSpectrum::High));
}

}  // namespace tavrel
