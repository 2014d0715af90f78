/*
 * Checks the commands of the Exit page: which of them keep an edit, how user defaults are saved
 * and restored, and how the shell is found. Fast Boot serves as the edit throughout, set and read
 * on the Boot page, while Confirm gives a command on the Exit page and accepts its question. Both
 * helpers change the page, so each starts by going to its own.
 */
#include "core/hii/languages.h"
#include "core/post_state.h"
#include "core/variables/user_defaults.h"
#include "core/variables/values.h"
#include "protocols/password_variable.h"
#include "refboard/form_ids.h"
#include "tests/core/dynamic/dynamic_test.h"

namespace tavrel {
namespace {

using refboard::Stored::UserDefaults;

class ExitPage : public DynamicTest {
 protected:
  static void SetFastBoot(StringView option) {
    GoTo(u"Boot");
    Choose(u"Fast Boot", option);
  }
  static uint64_t FastBoot() {
    GoTo(u"Boot");
    Focus(u"Fast Boot");
    return FocusedValue();
  }
  static sim::State Confirm(StringView command) {
    GoTo(u"Exit");
    Open(command);
    return AnswerYes();
  }
};

TEST_F(ExitPage, EachCommandKeepsOrDropsAnEdit) {
  // Leaving setup goes on to boot the option added below, so Leaves is expected as Booted.
  enum After { Leaves, Resets };
  const struct {
    StringView Command;
    bool Stored;
    After Setup;
  } cases[] = {
      {u"Discard Changes and Exit", false, Leaves},
      {u"Discard Changes and Restart", false, Resets},
      {u"Save Changes and Exit", true, Leaves},
      {u"Save Changes and Restart", true, Resets},
  };
  for (const auto& [command, stored, after] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string{command}));
    AddOption(1);
    SetProgram(1, sim::MakeOperatingSystem());
    sim::PutVariable(PlatformLangVariable, BytesOf("en-US"));
    Boot([&] {
      OpenSetup();
      const Bytes before = sim::VariableValue(SetupVariableName);
      const Bytes language = sim::VariableValue(PlatformLangVariable);
      // Takes the opposite of the present value, so that it is a real edit whatever the case
      // before has stored.
      SetFastBoot(FastBoot() != 0 ? u"Disabled" : u"Enabled");
      GoTo(u"Exit");
      Focus(command);
      // The language is stored as soon as it is chosen, and the texts change with it: so the command is found first.
      // Tab leads on from the language to the clock, and then back to the rows.
      Press({u'\t', sim::Enter, ScanCode::Down, sim::Enter, u'\t', u'\t', sim::Enter});
      EXPECT_EQ(AnswerYes(), after == Resets ? sim::State::Reset : sim::State::Booted);
      EXPECT_EQ(sim::VariableValue(SetupVariableName) != before, stored);
      // The language reached its variable when it was chosen, so a discard has to write the old
      // one back and not merely drop a pending value.
      EXPECT_EQ(sim::VariableValue(PlatformLangVariable) != language, stored);
    });
  }
}

TEST_F(ExitPage, UserDefaultsComeBackWithoutTheOldPasswords) {
  Boot([&] {
    OpenSetup();
    SetFastBoot(u"Enabled");
    Must(SetControlNumber(FixedVariable::Passwords, offsetof(PasswordVariable, QuietBoot), 1, 1));
    Confirm(u"Save as User Defaults");
    // Six variables are left out of the saved defaults, so a new variable that is left out as well
    // changes this number.
    EXPECT_EQ(Must(ParseUserDefaults(sim::VariableValue(UserDefaults))).size(), gVariableList.size() - 6);
  });
  OpenSetup();
  // Saving user defaults does not store the edit itself: after the new start Fast Boot is off
  // again.
  EXPECT_EQ(FastBoot(), 0);
  // This password byte is set after the defaults were saved. The restore must leave it at 0x77 and
  // yet bring QuietBoot back to 1 in the same variable, so it cannot copy the variable as a whole.
  Must(SetControlNumber(FixedVariable::Passwords, 0, 1, 0x77));
  Confirm(u"Restore User Defaults");
  EXPECT_EQ(FastBoot(), 1);
  EXPECT_TRUE(gResetRequired);
  const auto passwords = Must(ReadAt<PasswordVariable>(gVariableCache[FixedVariable::Passwords]));
  EXPECT_EQ(passwords.User[0], 0x77);
  EXPECT_EQ(passwords.QuietBoot, 1);
}

TEST_F(ExitPage, AFailedSaveKeepsTheOldStoreAndATruncatedOneChangesNothing) {
  OpenSetup();
  SetFastBoot(u"Enabled");
  Confirm(u"Save as User Defaults");
  const Bytes saved = sim::VariableValue(UserDefaults);
  SetFastBoot(u"Disabled");
  // Fails the write of the second set of defaults. The cached copy must then still equal the
  // first, or a later restore would use values that were never stored.
  sim::gVariableWrites.FailNth(1);
  Confirm(u"Save as User Defaults");
  EXPECT_TRUE(ScreenShows(u"ERROR"));
  Press(sim::Enter);
  EXPECT_TRUE(SameBytes(gVariableCache[FixedVariable::UserDefaults], saved));

  // One byte short is enough to refuse the defaults. Fast Boot stays at the 0 set above, though
  // the saved set holds 1, and no reset is asked for.
  gVariableCache[FixedVariable::UserDefaults].Truncate(saved.size() - 1);
  Confirm(u"Restore User Defaults");
  EXPECT_TRUE(ScreenShows(u"ERROR"));
  Press(sim::Enter);
  EXPECT_EQ(FastBoot(), 0);
  EXPECT_FALSE(gResetRequired);
}

TEST_F(ExitPage, RestoringWhatWasNeverSavedDoesNothing) {
  OpenSetup();
  SetFastBoot(u"Enabled");
  Confirm(u"Restore User Defaults");
  // Having no saved defaults is not an error, and the pending edit is left as it is.
  EXPECT_FALSE(ScreenShows(u"ERROR"));
  EXPECT_EQ(FastBoot(), 1);
  EXPECT_FALSE(gResetRequired);
}

TEST_F(ExitPage, AUserCannotReachAnyDefaults) {
  OpenSetup();
  gSystemAccessLevel = AccessLevel::User;
  GoTo(u"Exit");
  // Walks down the rows and looks at each one that takes the focus, before moving on.
  for (int step = 0; step < 20; ++step, Press(ScanCode::Down)) EXPECT_FALSE(FocusedPrompt().contains(u"Defaults"));
}

TEST_F(ExitPage, TheShellIsSoughtUnderEachOfItsNames) {
  OpenSetup();
  GoTo(u"Exit", {u"Shell"});
  EXPECT_TRUE(ScreenShows(u"Not Found"));
  Press(sim::Enter);

  // The file appears while setup is running, so the search has to be made anew each time the
  // command is opened.
  sim::FileSystemOf(partition_)->Put(u"\\ShellX64.efi", MakeLoader(Status::Success));
  Open(u"Shell");
  EXPECT_EQ(started_.size(), 1);
  EXPECT_FALSE(ScreenShows(u"Not Found"));
  // The loader returns with success, and setup has to be back on the Exit page.
  EXPECT_TRUE(ScreenShows(u"Restore User Defaults"));
}

}  // namespace
}  // namespace tavrel
