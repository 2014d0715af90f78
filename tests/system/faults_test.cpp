// One allocation or one write fails, or the power does, somewhere in a story: saving setup, saving a profile,
// flashing. Whatever fails, nothing crashes or hangs, no stored setting is lost, and nothing reports a success that did
// not happen.
#include <functional>

#include "base/byte_sum.h"
#include "protocols/board_variables.h"
#include "sim/storage/disk.h"
#include "sim/storage/file_system.h"
#include "sim/variables.h"
#include "tests/online/flarion/flash_test.h"
#include "tests/system/effort.h"

namespace tavrel {
namespace {

using sim::Enter;

// The first slot.
constexpr VariableName SlotName{u"NRV_USER_DEF_NAME00", BoardVendorVariableGuid};
constexpr VariableName SlotData{u"NRV_USER_DEF00", BoardVendorVariableGuid};
constexpr size_t ProfileFileSize = 61'525;

class Faults : public FlashTest {
 protected:
  using Story = std::function<void()>;

  // The board has a setting that is not the default, which no failure may lose.
  Faults() {
    keepsChanges_ = true;
    Boot([&] {
      OpenSetup();
      GoTo(u"Advanced", {u"Power Management"});
      Choose(u"After Power Loss", u"Power On");
      ASSERT_EQ(SaveAndReset(), sim::State::Reset);
    });
    keepsChanges_ = false;
    stored_ = StoredSetup();
  }

  // `prepare` brings a boot to where the story begins; `act` is the story, in keys only, for any step can go astray
  // once something fails; `check` judges what a boot has left. All of them run once with nothing failing, to count
  // the operations of the story, and then once for each of those operations failing (a sample of them, unless the
  // run is a thorough one). No boot keeps what it changed, so that each begins where the first did.
  void FailInTurn(sim::FaultPoint& point, size_t samples, const Story& prepare, const Story& act, const Story& check) {
    Boot([&] {
      prepare();
      const size_t before = point.Count();
      act();
      attempts_ = point.Count() - before;
      check();
    });
    ASSERT_GT(attempts_, 0u);
    const size_t attempts = attempts_;
    const size_t stride = IsThoroughRun() ? 1 : attempts / samples + 1;
    for (size_t n = 1; n <= attempts && !HasFailure(); n += stride) {
      SCOPED_TRACE("with number " + std::to_string(n) + " of " + std::to_string(attempts) + " failing");
      Boot([&] {
        prepare();
        point.FailNth(n);
        act();
        point.StopFailing();
        EXPECT_NE(sim::CurrentState(), sim::State::Halted);
        check();
      });
    }
  }

  void TransferFromBoot(sim::Archive& archive) override {
    if (keepsChanges_) ServicesTest::TransferFromBoot(archive);
    archive(attempts_);
  }

  bool keepsChanges_ = false;
  size_t attempts_ = 0;
  SetupVariable stored_{};
};

class SetupFaults : public Faults, public testing::WithParamInterface<sim::FaultPoint*> {
 protected:
  // A change on the first row of Main, which is the start page, and F10.
  void ChangeAndSave() {
    const SetupVariable before = StoredSetup();
    FailInTurn(
        *GetParam(), 40, [] { sim::Start([] { std::ignore = sim::RunBoard({}); }), sim::Settle(); },
        [&] {
          Press({ScanCode::Delete, u'+'});
          struckEarlier_ = GetParam()->HasStruck();
          Press({ScanCode::F10, Enter});
        },
        [&] {
          SetupVariable after = StoredSetup();
          const bool stored = std::exchange(after.StartPage, before.StartPage) != before.StartPage;
          EXPECT_TRUE(SameBytes(BytesOf(after), BytesOf(before))) << "a stored setting is lost";
          if (sim::CurrentState() == sim::State::Reset && !struckEarlier_)
            EXPECT_TRUE(stored) << "the save only seemed to work";
        });
  }

  bool struckEarlier_ = false;
};

TEST_P(SetupFaults, LoseNoSetting) { ChangeAndSave(); }

class ProfileFaults : public Faults, public testing::WithParamInterface<sim::FaultPoint*> {
 protected:
  void OpenPage() {
    OpenSetup();
    GoTo(u"Tools", {u"User Profiles"});
  }

  // Neither the slot nor the file is ever found half written once the answer has been read, and a save that is
  // reported has happened.
  void CheckSlot() {
    const bool reported = FocusedPrompt() == u"1. User Default 1";
    if (ScreenShows(u"could not be saved")) Press(Enter);
    const bool named = sim::FindVariable(SlotName) != nullptr;
    EXPECT_TRUE(!named || sim::FindVariable(SlotData) != nullptr) << "a slot has a name but no settings";
    if (reported) EXPECT_TRUE(named) << "the save only seemed to work";
    EXPECT_TRUE(SameBytes(BytesOf(StoredSetup()), BytesOf(stored_))) << "a stored setting is lost";
  }
  // A box that answers the save is closed first. A failure may have cost a key, so that the dialog still asks for the
  // profile's name, while the file waits for its contents: the user then gives up.
  void CheckFile() {
    const bool reported = ScreenShows(u"Profile saved.");
    if (reported || ScreenShows(u"Failed to save") || ScreenShows(u"cannot be written")) Press(Enter);
    if (ScreenShows(u"Enter Profile Name")) Press(ScanCode::Escape);
    const auto file = stick_.Get(u"\\mine.BIN");
    if (file) {
      EXPECT_EQ(file->size(), ProfileFileSize);
      EXPECT_EQ(SumOfBytes(*file), 0) << "a profile file is half written";
    }
    if (reported) EXPECT_TRUE(file.has_value()) << "the save only seemed to work";
    EXPECT_TRUE(SameBytes(BytesOf(StoredSetup()), BytesOf(stored_))) << "a stored setting is lost";
  }
};

class SlotFaults : public ProfileFaults {};
class FileFaults : public ProfileFaults {};

TEST_P(SlotFaults, ToASlot) {
  FailInTurn(*GetParam(), 30, [&] { OpenPage(); }, [] { Press({Enter, Enter}); }, [&] { CheckSlot(); });
}

TEST_P(FileFaults, ToAFile) {
  FailInTurn(
      *GetParam(), 30, [&] { OpenPage(), Focus(u"Save to a File"); },
      [] {
        Press({Enter, Enter, Enter});
        Type(u"mine");
        Press({Enter, Enter});
      },
      [&] { CheckFile(); });
}

class FlashFaults : public Faults, public testing::WithParamInterface<sim::FaultPoint*> {
 protected:
  FlashFaults() { stick_.Put(u"\\M5027.ROM", image_); }

  const Bytes image_ = MakeRomImage({.Minor = 25});
};

// The flash part holds either what it held or the whole new image, and success is shown only for the latter.
TEST_P(FlashFaults, WriteTheWholeImageOrSaySo) {
  FailInTurn(
      *GetParam(), 30, [&] { PowerOn(); },
      [] {
        Press({ScanCode::F6, Enter});
        AnswerYes();
      },
      [&] {
        const bool written = sim::gFlash == image_;
        if (ScreenShows(u"Programming success")) EXPECT_TRUE(written) << "the update only seemed to work";
        EXPECT_TRUE(written || IsFlashBlank()) << "an update was left half done";
      });
}

std::string KindName(const testing::TestParamInfo<sim::FaultPoint*>& info) {
  if (info.param == &sim::gAllocations) return "OfAllocations";
  if (info.param == &sim::gFileChanges) return "OfPower";
  return info.param == &sim::gVariableWrites ? "OfVariableWrites" : "OfFileWrites";
}

INSTANTIATE_TEST_SUITE_P(Faults, SetupFaults, testing::Values(&sim::gAllocations, &sim::gVariableWrites), KindName);
INSTANTIATE_TEST_SUITE_P(Faults, SlotFaults, testing::Values(&sim::gAllocations, &sim::gVariableWrites), KindName);
INSTANTIATE_TEST_SUITE_P(Faults, FileFaults, testing::Values(&sim::gAllocations, &sim::gFileWrites, &sim::gFileChanges),
                         KindName);
INSTANTIATE_TEST_SUITE_P(Faults, FlashFaults, testing::Values(&sim::gAllocations, &sim::gVariableWrites), KindName);

}  // namespace
}  // namespace tavrel
