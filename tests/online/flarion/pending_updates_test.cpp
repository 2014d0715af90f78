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
constexpr auto Box = ", a box";  // The reset waited for Enter.
const std::string WholeAndBox = std::string{Whole} + Box;

class PendingUpdates : public FlashTest {
 protected:
  static void Request(uint16_t flags, uint32_t attributes = uefi::VariableAttribute::Persistent,
                      StringView path = Path) {
    const UtilityRequestHeader header{.UpdateFlags = flags};
    sim::PutVariable({UtilityRequestName, FlarionVariableGuid}, Joined({BytesOf(header), BytesOfAll(path)}),
                     attributes);
  }

  // What each boot does before it resets, with Enter for any box; a box that held the reset is noted. The last boot
  // is the one that does not reset.
  Steps BootUntilItRests() {
    Steps steps;
    do {
      Boot([&] {
        const bool waited = PowerOn() != State::Reset;
        if (waited) Press(sim::Enter);
        wasReset_ = sim::CurrentState() == State::Reset;
        step_.clear();
        for (const char* mark : {Unlock, Whole, FirmwareRegion, MeRegion}) {
          for (size_t times = TimesLogged(mark); times > 0; --times) step_ += mark;
        }
        if (waited && wasReset_) step_ += Box;
        EXPECT_TRUE(refboard::IsKeyboardOn());
      });
      steps.push_back(step_);
    } while (wasReset_ && steps.size() < 6);
    return steps;
  }

  static bool NothingIsPending() {
    return std::ranges::none_of(
        std::array{u"NrvFLUtility", u"MeReFlash", u"SelRomFile", u"SelRomVolume", u"FlashEntireROM"},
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
    {"Plain", 0, {}, "", {WholeAndBox, ""}},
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
    return std::ranges::any_of(
        row.Expected, [&](const std::string& step) { return step.starts_with(range) || step.starts_with(Whole); });
  };
  EXPECT_EQ(sim::gFlash[MeRegionSize - 1], wrote(MeRegion) ? image[0] : 0);
  EXPECT_EQ(sim::gFlash[MeRegionSize], wrote(FirmwareRegion) ? image[0] : 0);
}

INSTANTIATE_TEST_SUITE_P(Flarion, Requests, testing::ValuesIn(RequestCases), [](auto info) { return info.param.Name; });

// Another volume may hold an older image of the same name, or one that somebody has put there.
TEST_F(PendingUpdates, AStagedFileIsTakenFromItsOwnVolumeAloneAndOnce) {
  sim::AddFileSystem(sim::AddDisk(sim::SataDisk()), u"DISK").Put(Path, MakeRomImage({.Minor = 25}));
  sim::AddFileSystem(sim::AddDisk(sim::UsbStick(1)), u"OTHER").Put(Path, MakeRomImage({.Minor = 26}));
  Must(ScheduleFlashFromVolume(stickVolume_, Path));
  for (int boot = 0; boot < 2; ++boot) {
    Boot([&] {
      PowerOn();
      EXPECT_TRUE(ScreenShows(u"Drop the update?"));
      Press(sim::Enter);
      EXPECT_FALSE(ScreenShows(u"Drop the update?"));
      EXPECT_TRUE(IsFlashBlank());
    });
  }
  const Bytes staged = MakeRomImage();
  stick_.Put(Path, staged);
  EXPECT_EQ(BootUntilItRests(), (Steps{WholeAndBox, ""}));
  EXPECT_TRUE(sim::gFlash == staged);
  EXPECT_TRUE(NothingIsPending());
}

TEST_F(PendingUpdates, AStagedStepThatCannotBeTakenCanBeDropped) {
  constexpr VariableName Volume{u"SelRomVolume", FlarionVariableGuid};
  const auto onStick = [&] { Must(ScheduleFlashFromVolume(stickVolume_, Path)); };
  const std::function<void()> cases[] = {
      onStick,
      [&] { onStick(), stick_.Put(Path, MakeRomImage()), sim::PutVariable(Volume, Bytes{4, 1, 4, 0, 0x7F}); },
      [&] { onStick(), stick_.Put(Path, MakeRomImage()), sim::PutVariable(Volume, Bytes{0x7F, 0xFF, 4, 0}); },
      [&] { onStick(), stick_.Put(Path, MakeRomImage()), Must(DeleteVariable(Volume)); },
  };
  for (const auto& stage : cases) {
    SCOPED_TRACE(&stage - cases);
    stage();
    Boot([&] {
      PowerOn();
      sim::gVariableWrites.FailNth(1);
      Press({ScanCode::Left, sim::Enter});
    });
    EXPECT_FALSE(NothingIsPending()) << "a failed deletion leaves it whole";
    Boot([&] {
      PowerOn();
      Press({ScanCode::Left, sim::Enter});
    });
    EXPECT_TRUE(NothingIsPending());
    EXPECT_EQ(BootUntilItRests(), Steps{""});
    EXPECT_TRUE(std::ranges::all_of(sim::gFlash, [](uint8_t byte) { return byte == 0; }));
  }
}

// A step kept from an earlier update must never be left with the path or volume of a new one that failed halfway.
TEST_F(PendingUpdates, StagingAgainLeavesTheOldStepOrTheNewOneWhole) {
  const Handle other = sim::AddDisk(sim::UsbStick(1));
  sim::AddFileSystem(other, u"OTHER");
  constexpr StringView OldPath = u"\\old.rom";
  const auto stored = [](const char16_t* name) {
    const sim::Variable* found = sim::FindVariable({name, FlarionVariableGuid});
    return found != nullptr ? std::optional{found->Value} : std::nullopt;
  };
  const auto staging = [&] { return std::tuple{stored(u"MeReFlash"), stored(u"SelRomFile"), stored(u"SelRomVolume")}; };
  Must(ScheduleFlashFromVolume(other, OldPath));
  const auto old = staging();
  Must(ScheduleFlashFromVolume(stickVolume_, Path));
  const auto next = staging();
  ASSERT_NE(old, next);

  for (size_t failing = 1;; ++failing) {
    SCOPED_TRACE(failing);
    Must(ScheduleFlashFromVolume(other, OldPath));
    sim::gVariableWrites.FailNth(failing);
    const Status status = ScheduleFlashFromVolume(stickVolume_, Path);
    if (!sim::gVariableWrites.HasStruck()) break;
    EXPECT_TRUE(IsError(status));
    const auto left = staging();
    EXPECT_TRUE(left == old || left == next || !std::get<0>(left));
  }
}

// The operating system's utility cannot see what became of its request, so whatever refuses it is told here.
TEST_F(PendingUpdates, ARefusedRequestIsToldWithItsFileAndWhy) {
  constexpr StringView Gone = u"\\gone.rom";
  constexpr auto Missing = u"No storage device holds this file.";
  constexpr auto Damaged = u"The file is damaged, or holds no whole firmware image.";
  constexpr auto Foreign = u"This image is not for this board.";
  Bytes short_ = MakeRomImage();
  short_.pop_back();
  Bytes unwrappable = InCapsule(MakeRomImage());
  unwrappable.resize(FlashSize + 0x800);
  const struct {
    uint16_t Flags;
    StringView Path;
    std::optional<Bytes> File;
    const char16_t* Reason;
  } cases[] = {
      {0, Gone, {}, Missing},
      {2, Gone, {}, Missing},
      {4, Gone, {}, Missing},
      {8, Gone, {}, Missing},
      {0, Path, MakeRomImage({.Foreign = true}), Foreign},
      {8, Path, MakeRomImage({.Foreign = true}), Foreign},
      {0, Path, short_, Damaged},
      {2, Path, short_, Damaged},
      {8, Path, unwrappable, Damaged},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    if (row.File) stick_.Put(row.Path, *row.File);
    Request(row.Flags, uefi::VariableAttribute::Persistent, row.Path);
    Boot([&] {
      EXPECT_NE(PowerOn(), State::Reset);
      EXPECT_TRUE(ScreenShows(u"The firmware update that the operating system asked for was not done."));
      EXPECT_TRUE(ScreenShows(row.Path));
      EXPECT_TRUE(ScreenShows(row.Reason));
      Press(sim::Enter);
      EXPECT_FALSE(ScreenShows(row.Reason));
    });
    EXPECT_TRUE(IsFlashBlank());
    EXPECT_TRUE(NothingIsPending());
    Boot([&] {
      PowerOn();
      EXPECT_FALSE(ScreenShows(row.Reason)) << "told once";
    });
  }
}

// A step saved to a stick and damaged there since is no missing file: putting the stick back would not help.
TEST_F(PendingUpdates, AStagedFileThatIsThereButDamagedIsToldSo) {
  Bytes damaged = MakeRomImage();
  damaged.pop_back();
  stick_.Put(Path, damaged);
  Must(ScheduleFlashFromVolume(stickVolume_, Path));
  Boot([&] {
    PowerOn();
    EXPECT_FALSE(ScreenShows(u"plug that device in"));
    EXPECT_TRUE(ScreenShows(u"\\new.rom: The file is damaged"));
    EXPECT_TRUE(ScreenShows(u"download the firmware again"));
    EXPECT_TRUE(ScreenShows(u"Drop the update?"));
    Press({ScanCode::Left, sim::Enter});
  });
  EXPECT_TRUE(NothingIsPending());
  EXPECT_TRUE(IsFlashBlank());
}

// Each road that refuses a firmware file names it and says why in the same words, whatever the reason: F6's list, the
// operating system's request, the engine's step that such a request leaves for the next boot, and the file that an
// update from the network saved to a stick. The service's check is told so too, on every road.
TEST_F(PendingUpdates, EveryRoadNamesTheFileThatItCannotUseAndWhy) {
  constexpr StringView File = u"\\M5027.ROM";
  constexpr auto Requested = u"The firmware update that the operating system asked for was not done.";
  constexpr auto Staged = u"The firmware update that was saved to a USB storage device cannot go on.";
  Bytes damaged = MakeRomImage();
  damaged.pop_back();
  const auto remove = [&] { stick_.Files.erase(std::u16string{File}); };
  const struct {
    std::function<void()> Change;
    const char16_t* Reason;
    bool WhileReading = true;  // Found when the file is read again, before the service checks it.
  } reasons[] = {
      {remove, u"No storage device holds this file."},
      {[&] { stick_.Put(File, damaged); }, u"The file is damaged, or holds no whole firmware image."},
      {[&] { stick_.Put(File, MakeRomImage({.Foreign = true})); }, u"This image is not for this board."},
      {[&] { remove(), stick_.PutDirectory(File); }, u"The file or folder cannot be opened."},
      {[&] { stick_.Put(File, MakeRomImage({.Forged = true})); }, u"Secure Flash check fail!", false},
  };
  enum class Road { FileList, Request, MeStep, Staged };
  for (const Road road : {Road::FileList, Road::Request, Road::MeStep, Road::Staged}) {
    for (const auto& reason : reasons) {
      const bool asked = road == Road::Request || road == Road::MeStep;
      SCOPED_TRACE(testing::Message() << "road " << std::to_underlying(road) << ": " << &reason - reasons);
      remove();
      stick_.Put(File, MakeRomImage());
      const auto told = [&] {
        EXPECT_TRUE(ScreenShows(std::u16string{File} + u": " + reason.Reason));
        if (asked) EXPECT_TRUE(ScreenShows(Requested));
        // Only a file that is not read offers to give the saved update up: one that is read has been forgotten.
        if (road == Road::Staged && reason.WhileReading) EXPECT_TRUE(ScreenShows(Staged));
      };
      switch (road) {
        case Road::FileList:
          Boot([&] {
            PowerOn();
            Press(ScanCode::F6);
            ASSERT_TRUE(ScreenShows(u"\\M5027.ROM (P1.30)"));
            reason.Change();
            Press(sim::Enter);
            AnswerYes();
            told();
            Press(sim::Enter);
          });
          break;
        case Road::Request:
          reason.Change();
          Request(0, uefi::VariableAttribute::Persistent, File);
          Boot([&] {
            EXPECT_NE(PowerOn(), State::Reset);
            told();
            Press(sim::Enter);
          });
          break;
        case Road::MeStep:
          Request(4, uefi::VariableAttribute::Persistent, File);
          Boot([&] { EXPECT_EQ(PowerOn(), State::Reset); });
          reason.Change();
          Boot([&] {
            EXPECT_NE(PowerOn(), State::Reset);
            told();
            Press(sim::Enter);
          });
          break;
        case Road::Staged:
          reason.Change();
          Must(ScheduleFlashFromVolume(stickVolume_, File));
          Boot([&] {
            PowerOn();
            told();
            Press({ScanCode::Left, sim::Enter});
          });
          break;
      }
      EXPECT_TRUE(NothingIsPending());
    }
  }
  EXPECT_TRUE(std::ranges::all_of(sim::gFlash, [](uint8_t byte) { return byte == 0; }));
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

// The board starts in recovery until the image is in the flash, so a refused one is refused at every boot.
TEST_F(PendingUpdates, ARecoveryImageIsFlashedOnlyWhenItIsThisBoardsAndAuthentic) {
  setup_.Scenario += "flash.recovery_image = \\new.rom";
  Bytes unwrappable = InCapsule(MakeRomImage());  // Its header points too far into a file of the flash's size.
  unwrappable.resize(FlashSize);
  const std::pair<Bytes, StringView> refused[] = {
      {MakeRomImage({.Forged = true}), u"Secure Flash check fail!"},
      {MakeRomImage({.Foreign = true}), u"This image is not for this board."},
      {unwrappable, u"The recovery image cannot be used"},
  };
  for (const auto& [rom, message] : refused) {
    stick_.Put(Path, rom);
    for (int boot = 0; boot < 2; ++boot) {
      Boot([&] {
        EXPECT_NE(PowerOn(), State::Reset);
        EXPECT_TRUE(ScreenShows(message));
        EXPECT_TRUE(IsFlashBlank());
      });
    }
  }
  const Bytes image = MakeRomImage({.Minor = 10, .MinimumMinor = 30});
  stick_.Put(Path, image);
  EXPECT_EQ(BootUntilItRests(), (Steps{Whole, ""}));
  EXPECT_TRUE(sim::gFlash == image);
}

}  // namespace
}  // namespace tavrel
