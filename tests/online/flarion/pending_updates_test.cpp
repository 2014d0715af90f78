#include "online/flarion/pending_updates.h"

#include "refboard/hardware/power.h"
#include "tests/online/flarion/flash_test.h"

namespace tavrel {
namespace {

using sim::State;
using Steps = std::vector<std::string>;

constexpr StringView Path = u"\\new.rom";
constexpr auto Unlock = "F1 = FD";
constexpr auto Whole = "4096 blocks at FF000000";
constexpr auto FirmwareRegion = "3584 blocks at FF200000";
constexpr auto MeRegion = "512 blocks at FF000000";

class PendingUpdates : public FlashTest {
 protected:
  static void Request(uint16_t flags, uint32_t attributes = uefi::VariableAttribute::Persistent) {
    const UtilityRequestHeader header{.UpdateFlags = flags};
    sim::PutVariable({UtilityRequestName, FlarionVariableGuid}, Joined({BytesOf(header), BytesOfAll(Path)}),
                     attributes);
  }

  // What each boot does before it resets, with Enter for any box. The last is the one that does not reset.
  Steps BootUntilItRests() {
    Steps steps;
    do {
      Boot([&] {
        if (PowerOn() != State::Reset) Press(sim::Enter);
        wasReset_ = sim::CurrentState() == State::Reset;
        step_.clear();
        for (const char* mark : {Unlock, Whole, FirmwareRegion, MeRegion}) {
          for (size_t times = TimesLogged(mark); times > 0; --times) step_ += mark;
        }
        EXPECT_TRUE(refboard::IsKeyboardOn());
      });
      steps.push_back(step_);
    } while (wasReset_ && steps.size() < 6);
    return steps;
  }

  static bool NothingIsPending() {
    return std::ranges::none_of(std::array{u"NrvFLUtility", u"MeReFlash", u"SelRomFile", u"FlashEntireROM"},
                                [](auto name) { return sim::FindVariable({name, FlarionVariableGuid}) != nullptr; });
  }

 private:
  void TransferFromBoot(sim::Archive& archive) override {
    ServicesTest::TransferFromBoot(archive);
    archive(step_, wasReset_);
  }

  std::string step_;
  bool wasReset_ = false;
};

struct RequestCase {
  const char* Name;
  uint16_t Flags;
  RomSpec Rom;
  const char* Scenario;
  Steps Expected;
};

const RequestCase RequestCases[] = {
    {"Plain", 0, {}, "", {Whole, ""}},
    {"Quiet", 1, {}, "", {Whole, ""}},
    {"FirmwareRegionOfAnyBoard", 2, {.Foreign = true}, "", {FirmwareRegion, ""}},
    {"MeRegion", 4, {}, "", {Unlock, MeRegion, ""}},
    {"BothRegions", 6, {}, "", {Unlock, FirmwareRegion, MeRegion, ""}},
    {"WholePart", 8, {}, "", {Unlock, Whole, ""}},
    {"Forged0", 0, {.Forged = true}, "", {""}},
    {"Forged2", 2, {.Forged = true}, "", {""}},
    {"Forged4", 4, {.Forged = true}, "", {""}},
    {"Forged8", 8, {.Forged = true}, "", {""}},
    {"Foreign", 8, {.Foreign = true}, "", {""}},
    {"ForeignWithoutDevice", 2, {.Foreign = true}, "flash.device = no", {""}},
    {"FailingWriteDoesNotReset", 2, {}, "flash.failures = 1", {FirmwareRegion}},
    {"FailingWriteEndsBothRegions", 6, {}, "flash.failures = 1", {Unlock, FirmwareRegion}},
};

class Requests : public PendingUpdates, public testing::WithParamInterface<RequestCase> {};

TEST_P(Requests, WriteTheirRangesOnce) {
  const RequestCase& row = GetParam();
  setup_.Scenario += row.Scenario;
  const Bytes image = MakeRomImage(row.Rom);
  stick_.Put(Path, InCapsule(image));
  Request(row.Flags);
  EXPECT_EQ(BootUntilItRests(), row.Expected);
  EXPECT_TRUE(NothingIsPending());

  const auto wrote = [&](const char* range) {
    return std::ranges::count(row.Expected, range) + std::ranges::count(row.Expected, Whole) != 0;
  };
  EXPECT_EQ(sim::gFlash[MeRegionSize - 1], wrote(MeRegion) ? image[0] : 0);
  EXPECT_EQ(sim::gFlash[MeRegionSize], wrote(FirmwareRegion) ? image[0] : 0);
}

INSTANTIATE_TEST_SUITE_P(Flarion, Requests, testing::ValuesIn(RequestCases), [](auto info) { return info.param.Name; });

TEST_F(PendingUpdates, AStagedFileWaitsForItsStickAndIsFlashedOnce) {
  Must(ScheduleMeReflash(MeReflashStep::FlashFile, Path));
  EXPECT_EQ(BootUntilItRests(), Steps{""});
  stick_.Put(Path, MakeRomImage());
  EXPECT_EQ(BootUntilItRests(), (Steps{Whole, ""}));
  EXPECT_TRUE(NothingIsPending());
}

TEST_F(PendingUpdates, ARequestThatCannotBeForgottenIsNotServed) {
  stick_.Put(Path, MakeRomImage());
  Request(2);
  sim::gVariableWrites.FailFromNth(1);
  EXPECT_NE(PowerOn(), State::Reset);
  EXPECT_TRUE(IsFlashBlank());
}

TEST_F(PendingUpdates, ARequestThatCannotBeRewrittenLeavesNoStepBehind) {
  stick_.Put(Path, MakeRomImage());
  Request(6, uefi::VariableAttribute::NonVolatile | uefi::VariableAttribute::BootService);
  EXPECT_EQ(BootUntilItRests(), Steps{""});
  EXPECT_TRUE(NothingIsPending());
}

TEST_F(PendingUpdates, ARecoveryImageIsFlashed) {
  setup_.Scenario += "flash.recovery_image = \\new.rom";
  const Bytes image = MakeRomImage();
  stick_.Put(Path, image);
  EXPECT_EQ(BootUntilItRests(), (Steps{Whole, ""}));
  EXPECT_TRUE(sim::gFlash == image);
}

}  // namespace
}  // namespace tavrel
