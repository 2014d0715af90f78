// The board's own pages: entering setup, and what becomes of the user's changes.
#include "core/hii/languages.h"
#include "protocols/chipset_setup.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

using sim::Enter;
using sim::State;

class Changes : public SetupTest {
 protected:
  // Leaves CPU Configuration open with the focus on Multithreading and the edit not yet saved; the
  // tests that call this go on from there.
  void SwitchMultithreadingOff() {
    OpenSetup();
    GoTo(u"Advanced", {u"CPU Configuration"});
    Choose(u"Multithreading", u"Disabled");
    ASSERT_EQ(FocusedValue(), 0);
  }

  // Reads the variable and not the page, so an edit shows here only after it has been saved.
  static bool StoredMultithreading() { return static_cast<bool>(StoredSetup().Multithreading); }
};

TEST_F(Changes, TheTabsStandInTheirOrderAndWrapRound) {
  OpenSetup();
  for (const StringView tab : {u"Main", u"Tuning", u"Advanced", u"Tools", u"Monitor", u"Security", u"Boot", u"Exit"}) {
    EXPECT_EQ(PageTitle(), tab);
    Press(ScanCode::Right);
  }
  // Eight presses of Right from Main have passed Exit and come round again.
  EXPECT_EQ(PageTitle(), u"Main");
  Press(ScanCode::Left);
  EXPECT_EQ(PageTitle(), u"Exit");
}

TEST_F(Changes, SurviveTheResetThatSavingEndsWith) {
  // The reset happens inside a boot of its own, so that the code after it sees what a new start
  // finds in storage.
  Boot([&] {
    OpenSetup();
    Choose(u"Start Page", u"Advanced");
    GoTo(u"Advanced", {u"CPU Configuration"});
    Choose(u"Multithreading", u"Disabled");
    // F10 only asks. Escape declines, which neither resets the board nor stores the edit.
    EXPECT_EQ(Press({ScanCode::F10, ScanCode::Escape}), State::Idle);
    EXPECT_TRUE(StoredMultithreading());
    EXPECT_EQ(SaveAndReset(), State::Reset);
  });
  EXPECT_FALSE(StoredMultithreading());
  OpenSetup();
  EXPECT_EQ(PageTitle(), u"Advanced");
}

TEST_F(Changes, AreDiscardedOrReplacedByDefaultsOnlyAfterYes) {
  SwitchMultithreadingOff();
  // F7 goes back to the stored value and F9 to the default. Both are 1 here, so one expectation
  // serves for either key, and the edit has to be made afresh in each round.
  for (const ScanCode key : {ScanCode::F7, ScanCode::F9}) {
    Choose(u"Multithreading", u"Disabled");
    // Right moves to the other answer, so Enter declines and the edit must still be there.
    Press({key, ScanCode::Right, Enter});
    EXPECT_EQ(FocusedValue(), 0);
    Press(key);
    AnswerYes();
    EXPECT_EQ(FocusedValue(), 1);
  }
}

TEST_F(Changes, EscapeGoesUpAndThenAsksToLeaveWithoutThem) {
  SwitchMultithreadingOff();
  Press(ScanCode::Escape);
  EXPECT_EQ(PageTitle(), u"Advanced");
  // The first Escape on the top page brings up the question, the second dismisses it. The user
  // stays where he was, and the next Escape has to ask again.
  Press({ScanCode::Escape, ScanCode::Escape});
  EXPECT_EQ(PageTitle(), u"Advanced");
  Press(ScanCode::Escape);
  EXPECT_NE(AnswerYes(), State::Reset);
  EXPECT_TRUE(StoredMultithreading());
}

TEST_F(Changes, ASaveWithoutEditsWritesNothing) {
  OpenSetup();
  // Counted after setup has opened, so that writes made on the way in do not matter.
  const size_t writes = sim::gVariableWrites.Count();
  SaveAndStay();
  EXPECT_FALSE(ScreenShows(u"could not be"));
  EXPECT_EQ(sim::gVariableWrites.Count(), writes);
}

TEST_F(Changes, StayWhenTheyCannotBeStored) {
  SwitchMultithreadingOff();
  // From the first write on all fail, until StopFailing. The save must then withhold the reset and
  // keep the edit on the page, so that the second attempt below succeeds without entering it
  // again.
  sim::gVariableWrites.FailFromNth(1);
  EXPECT_EQ(SaveAndReset(), State::Idle);
  EXPECT_TRUE(ScreenShows(u"ERROR"));
  Press(Enter);
  EXPECT_EQ(FocusedValue(), 0);

  sim::gVariableWrites.StopFailing();
  EXPECT_EQ(SaveAndReset(), State::Reset);
  EXPECT_FALSE(StoredMultithreading());
}

// Each boot begins where the first did.
class FailingSave : public Changes {
 protected:
  // Multithreading is stored in Setup, Legacy USB Support in UsbSupport; Setup is written first.
  static void ChangeBoth() {
    GoTo(u"Advanced", {u"CPU Configuration"});
    Choose(u"Multithreading", u"Disabled");
    Press(ScanCode::Escape);
    GoTo(u"Advanced", {u"USB Configuration"});
    Choose(u"Legacy USB Support", u"Disabled");
    // Back on the top page of Advanced, where a single Escape is enough to be asked about leaving.
    Press(ScanCode::Escape);
  }

 private:
  // Writes that did succeed in one boot must not reach the next, which again expects both settings
  // at their old values.
  void TransferFromBoot(sim::Archive&) override {}
};

// Our own variable answers success and keeps its old value: the save says so, and the page shows what is stored.
TEST_F(FailingSave, AWriteThatStorageLosesIsToldAndTheStoredValueShown) {
  // ScanCode::None is no key here but stands for the other way to save, through the Exit page.
  for (const ScanCode save : {ScanCode::F10, ScanCode::None}) {
    SCOPED_TRACE(std::to_underlying(save));
    Boot([&] {
      SwitchMultithreadingOff();
      sim::gLostVariableWrites.FailFromNth(1);
      if (save == ScanCode::F10) {
        Press(ScanCode::F10);
        // A yes to F10 normally resets. Idle shows that a lost write holds the reset back, so that
        // the message can be read.
        EXPECT_EQ(AnswerYes(), State::Idle);
      } else {
        Press(ScanCode::Escape);
        GoTo(u"Exit");
        SaveAndStay();
      }
      sim::gLostVariableWrites.StopFailing();
      EXPECT_TRUE(ScreenShows(u"These changes could not be stored"));
      EXPECT_TRUE(ScreenShows(u"Multithreading"));
      Press(Enter);
      EXPECT_TRUE(StoredMultithreading());
      GoTo(u"Advanced", {u"CPU Configuration"});
      // The edit had made this 0. The page has to return to the 1 that is still stored.
      EXPECT_EQ(FocusedValue(), 1);
    });
  }
}

// With write 1 failing, Setup keeps its old bytes and UsbSupport changes; with write 2 it is the
// other way round. With both failing nothing is stored, so the general message appears and the two
// names stay empty. A change to the order in which the save writes its variables would swap the
// first two cases.
TEST_F(FailingSave, SaysWhatItDidNotStoreAndLeavingThenResets) {
  const struct {
    size_t FailingWrite;
    bool LaterOnesToo;
    StringView Message, NotStored, Stored;
  } cases[] = {
      {1, false, u"These changes could not be stored", u"Multithreading", u"Legacy USB Support"},
      {2, false, u"These changes could not be stored", u"Legacy USB Support", u"Multithreading"},
      {1, true, u"could not be saved", u"", u""},
  };
  for (const auto& [failing, laterOnesToo, message, notStored, stored] : cases) {
    for (const ScanCode leave : {ScanCode::Escape, ScanCode::F7}) {
      SCOPED_TRACE(testing::Message() << failing << laterOnesToo << std::to_underlying(leave));
      Boot([&] {
        OpenSetup();
        const Bytes setup = sim::VariableValue(SetupVariableName);
        const Bytes usb = sim::VariableValue(UsbSupportName);
        ChangeBoth();
        // FailNth spoils that one write and lets later ones through; FailFromNth spoils the later
        // ones as well.
        laterOnesToo ? sim::gVariableWrites.FailFromNth(failing) : sim::gVariableWrites.FailNth(failing);
        SaveAndStay();
        sim::gVariableWrites.StopFailing();

        EXPECT_TRUE(ScreenShows(message));
        if (!notStored.empty()) EXPECT_TRUE(ScreenShows(notStored));
        if (!stored.empty()) EXPECT_FALSE(ScreenShows(stored));
        Press(Enter);
        // In the last case Stored is empty, so both comparisons expect the old bytes.
        EXPECT_EQ(sim::VariableValue(SetupVariableName) != setup, stored == u"Multithreading");
        EXPECT_EQ(sim::VariableValue(UsbSupportName) != usb, stored == u"Legacy USB Support");
        // Discarding first, or leaving at once: what was stored asks for the reset either way.
        if (leave == ScanCode::F7) {
          Press(ScanCode::F7);
          AnswerYes();
        }
        Press(ScanCode::Escape);
        // Leaving resets the board only if part of the save got through; otherwise yes just leaves
        // setup.
        EXPECT_EQ(AnswerYes() == State::Reset, !stored.empty());
      });
    }
  }
}

TEST_F(Changes, AnInconsistentPageHoldsTheUserUntilItIsMended) {
  OpenSetup();
  GoTo(u"Advanced", {u"CPU Configuration"});
  Choose(u"Trusted Execution", u"Enabled");
  for (const ScanCode key : {ScanCode::Escape, ScanCode::Right, ScanCode::F10}) {
    // Going up, changing tabs and saving all have to run the page's check first. Enter closes its
    // message.
    Press(key);
    EXPECT_TRUE(ScreenShows(u"needs both"));
    EXPECT_EQ(Press(Enter), State::Idle);
    // Esc offers to give the edits up instead.
    if (key == ScanCode::Escape) Press({ScanCode::Right, Enter});
    EXPECT_EQ(PageTitle(), u"CPU Configuration");
  }
  // The focus is still on Trusted Execution, so + takes it off Enabled. The page is consistent
  // again, and Escape now goes up.
  Press({u'+', ScanCode::Escape});
  EXPECT_EQ(PageTitle(), u"Advanced");
}

TEST_F(Changes, AFailingCheckOnAnotherPageStopsTheSave) {
  OpenSetup();
  GoTo(u"Tuning", {u"Voltage Configuration"});
  Choose(u"Core Voltage Mode", u"Fixed");
  // Unlike the page in the test before, this one may be left while its check fails. The save
  // starts from another tab and must still find the fault, before it writes anything.
  Press({ScanCode::Escape, ScanCode::Right});
  const Bytes before = sim::VariableValue(SetupVariableName);
  EXPECT_EQ(SaveAndReset(), State::Idle);
  EXPECT_TRUE(ScreenShows(u"at least 0.600 V"));
  EXPECT_EQ(sim::VariableValue(SetupVariableName), before);
}

TEST_F(Changes, EachLanguageShowsAtOnce) {
  OpenSetup();
  // The loop walks down the language list in table order, starting from the first entry.
  ASSERT_EQ(gLanguageTable.size(), 8);
  std::u16string lastTitle = PageTitle();
  for (size_t index = 1; index < gLanguageTable.size(); ++index) {
    // The language button keeps the keyboard after its list has closed.
    if (index == 1) Press(u'\t');
    Press({Enter, ScanCode::Down, Enter});
    EXPECT_EQ(gLanguageTable[index].Code, CurrentLanguage());
    EXPECT_TRUE(ScreenShows(FocusedPrompt())) << index;
    // The exchange returns the title in the previous language while storing the new one, so
    // neighbours in the table need different titles for the start page.
    EXPECT_NE(std::exchange(lastTitle, PageTitle()), PageTitle());
  }
}

TEST_F(Changes, ThePathNamesEverySubmenu) {
  OpenSetup();
  GoTo(u"Advanced", {u"Onboard Devices", u"Serial Port Configuration"});
  EXPECT_TRUE(ScreenShows(u"Advanced\\Onboard Devices\\Serial Port Configuration"));
  Press(ScanCode::Escape);
  // Going up returns the focus to the row that led down.
  EXPECT_EQ(FocusedPrompt(), u"Serial Port Configuration");
  Press(ScanCode::F1);
  EXPECT_TRUE(ScreenShows(u"General Help"));
}

TEST_F(Changes, TheBackButtonGoesUpOneLevelAtATime) {
  // A spot inside the button, tied to the layout of the default screen.
  constexpr Point BackButton{26, 130};
  OpenSetup();
  GoTo(u"Advanced", {u"Onboard Devices", u"Serial Port Configuration"});
  // However long it is held.
  EXPECT_EQ(Hold(BackButton, std::chrono::seconds{1}), State::Idle);
  EXPECT_EQ(PageTitle(), u"Onboard Devices");
  Open(u"Serial Port Configuration");
  // Two clicks climb to the top page. The third falls where the button was and must change
  // nothing.
  for (const StringView title : {u"Onboard Devices", u"Advanced", u"Advanced"}) {
    EXPECT_EQ(Click(BackButton), State::Idle);
    EXPECT_EQ(PageTitle(), title);
  }
  // On a top page it is gone, and nothing has asked whether to leave.
  EXPECT_FALSE(ScreenShows(u"Advanced\\"));
  // Enter would answer a question if one were open. That it opens the submenu shows that the focus
  // is still on its row.
  Press(Enter);
  EXPECT_EQ(PageTitle(), u"Onboard Devices");
}

}  // namespace
}  // namespace tavrel
