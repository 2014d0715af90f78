#include "base/option_variables.h"
#include "core/hii/languages.h"
#include "core/post_state.h"
#include "protocols/post_signals.h"
#include "sim/display.h"
#include "tests/support/boot_test.h"
#include "tests/support/screen_text.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using sim::Enter;

constexpr StringView NotStarted = u"could not be started.";
constexpr StringView NoFile = u"No boot file was found on it.";
constexpr StringView OtherMachine = u"not a program that this machine can run.";

// Option 1 starts and is left by the user; option 2 has no file, and option 3 holds no program that loads.
class BootFailures : public SetupTest, public BootTest {
 protected:
  BootFailures() {
    setup_.Scenario += "screen = 1024x768\n";
    AddOption(1);
    AddOption(2, Partition().ThenFile(u"\\missing.efi"));
    AddOption(3);
    SetProgram(3, Bytes{'M', 'Z', 0, 0});
    SetOrder({2, 3});
  }

  static void BootFromMenu(std::initializer_list<sim::Key> moves) {
    for (const sim::Key& key : moves) Press(key);
    Press(Enter);
  }
};

TEST_F(BootFailures, TheBootMenuSaysWhyAndComesBackOnThatEntry) {
  SetTimeout(5);
  PowerOn();
  Press(ScanCode::F11);
  sim::RunFor(std::chrono::seconds{1});
  BootFromMenu({ScanCode::Down, ScanCode::Down});
  EXPECT_TRUE(ScreenShows(NotStarted));
  EXPECT_TRUE(ScreenShows(OtherMachine));
  Press(Enter);
  EXPECT_FALSE(ScreenShows(OtherMachine));
  // Up from option 3 is option 2, which tells its own reason; from the first entry it would start option 1.
  BootFromMenu({ScanCode::Up});
  EXPECT_TRUE(ScreenShows(NoFile));
  EXPECT_EQ(started_, Numbers{});
  Press(Enter);
  BootFromMenu({ScanCode::Up});
  EXPECT_EQ(started_, Numbers{1});
  EXPECT_FALSE(ScreenShows(NotStarted));
}

TEST_F(BootFailures, BootOverrideSaysWhyAndStaysOnThePage) {
  SetTimeout(5);
  OpenSetup();
  GoTo(u"Exit");
  Open(u"Option 3");
  EXPECT_TRUE(ScreenShows(NotStarted));
  EXPECT_TRUE(ScreenShows(OtherMachine));
  Press(Enter);
  EXPECT_FALSE(ScreenShows(NotStarted));
  EXPECT_EQ(PageTitle(), u"Exit");
  EXPECT_EQ(FocusedPrompt(), u"Option 3");
}

TEST_F(BootFailures, SetupSaysWhyItOpensWhenNoOptionStarts) {
  RunPost();
  EXPECT_EQ(gPostStatus, PostStatus::SetupRunning);
  EXPECT_TRUE(ScreenShows(u"No boot device could be started"));
  EXPECT_TRUE(ScreenShows(NoFile));
  EXPECT_TRUE(ScreenShows(OtherMachine));
  EXPECT_TRUE(LooksLike("boot/nothing_started"));
  // Each attempt says so on the console as it fails, before the next begins.
  EXPECT_THAT(sim::BoardLog(),
              testing::HasSubstr("text: Option 2 could not be started. No boot file was found on it."));
  Press(Enter);
  EXPECT_FALSE(ScreenShows(NotStarted));
}

// Option 4, and the Exit page's shell, start and stop with EFI_NOT_FOUND. Each road says so in the same words, and none
// of them says that it could not be started.
TEST_F(BootFailures, EveryRoadTellsAProgramThatStoppedFromAFileThatDidNotLoad) {
  static constexpr StringView Stopped = u"started, but its program stopped with an error:";
  static constexpr StringView InWords = u"not found (EFI_NOT_FOUND).";
  AddOption(4);
  SetProgram(4, MakeLoader(Status::NotFound));
  sim::FileSystemOf(partition_)->Put(u"\\ShellX64.efi", MakeLoader(Status::NotFound));
  const struct {
    const char* Road;
    sim::Action Take;
    StringView Who;
    // What the road said before.
    StringView Wrong = u"Option 4 could not be started.";
  } roads[] = {
      {"POST road", [&] { SetOrder({4}), RunPost(); }, u"Option 4"},
      {"BootNext",
       [&] {
         SetOrder({2}), sim::PutVariable(BootNextVariable, BytesOf(uint16_t{4}));
         RunPost();
       },
       u"Option 4"},
      {"boot menu",
       [&] {
         SetTimeout(5), PowerOn(), Press(ScanCode::F11), sim::RunFor(std::chrono::seconds{1});
         BootFromMenu({ScanCode::Down, ScanCode::Down, ScanCode::Down});
       },
       u"Option 4"},
      {"Boot Override", [&] { SetTimeout(5), OpenSetup(), GoTo(u"Exit"), Open(u"Option 4"); }, u"Option 4"},
      {"a file of the Exit page", [&] { SetTimeout(5), OpenSetup(), GoTo(u"Exit", {u"Shell"}); }, u"\\ShellX64.efi",
       u"Not Found"},
  };
  for (const auto& row : roads) {
    SCOPED_TRACE(row.Road);
    Boot([&] {
      row.Take();
      EXPECT_FALSE(started_.empty());
      EXPECT_TRUE(ScreenShows(Stopped));
      EXPECT_TRUE(ScreenShows(row.Who));
      EXPECT_TRUE(ScreenShows(InWords));
      EXPECT_FALSE(ScreenShows(row.Wrong));
    });
  }
  // The console says it as each attempt fails, and a status without words of its own is named.
  SetProgram(4, MakeLoader(Status::TftpError));
  SetOrder({2, 4});
  RunPost();
  EXPECT_THAT(sim::BoardLog(),
              testing::HasSubstr("text: Option 2 could not be started. No boot file was found on it."));
  EXPECT_THAT(sim::BoardLog(),
              testing::HasSubstr("text: Option 4 started, but its program stopped with the error EFI_TFTP_ERROR."));
}

// The platform loads a program built for another processor, and only refuses to start it. Whatever road started it,
// that is a file that cannot be started, and the screen stays as it was; a program of this machine that has run and
// failed with the same status is still told as one that stopped.
TEST_F(BootFailures, AProgramForAnotherProcessorIsAFileThatCannotBeStarted) {
  static constexpr StringView Stopped = u"started, but its program stopped with an error:";
  static constexpr StringView Unsupported = u"not supported (EFI_UNSUPPORTED).";
  setup_.Scenario += "screen = 1920x1080\n";
  AddOption(4);
  const struct {
    const char* Road;
    sim::Action Take;
    bool IsOnlyAttempt = true;  // The POST road goes on to the other options.
  } roads[] = {
      {"POST road", [&] { SetOrder({4}), RunPost(); }, false},
      {"boot menu",
       [&] {
         SetTimeout(5), PowerOn(), Press(ScanCode::F11), sim::RunFor(std::chrono::seconds{1});
         BootFromMenu({ScanCode::Down, ScanCode::Down, ScanCode::Down});
       }},
      {"Boot Override", [&] { SetTimeout(5), OpenSetup(), GoTo(u"Exit"), Open(u"Option 4"); }},
  };
  for (const auto machine : {uefi::ImageMachine::Ia32, uefi::ImageMachine::Aarch64}) {
    SetProgram(4, sim::MakeForeignProgram(machine));
    for (const auto& row : roads) {
      SCOPED_TRACE(testing::Message() << row.Road << ", machine " << std::hex << std::to_underlying(machine));
      Boot([&] {
        row.Take();
        EXPECT_TRUE(ScreenShows(u"Option 4 could not be started."));
        EXPECT_TRUE(ScreenShows(OtherMachine));
        EXPECT_FALSE(ScreenShows(Stopped));
        EXPECT_EQ(sim::Screen().Extent, (Size{1920, 1080})) << "the screen was handed over to the console's mode";
        if (!row.IsOnlyAttempt) return;
        EXPECT_EQ(TimesReported(PostCode::BootOptionNotLoaded), 1u);
        EXPECT_EQ(TimesReported(PostCode::BootOptionFailed), 0u);
        EXPECT_EQ(started_, Numbers{});
      });
    }
  }
  SetProgram(4, MakeLoader(Status::Unsupported));
  for (const auto& row : roads) {
    SCOPED_TRACE(row.Road);
    Boot([&] {
      row.Take();
      ASSERT_FALSE(started_.empty());
      EXPECT_EQ(started_.front(), 4);
      EXPECT_TRUE(ScreenShows(Stopped));
      EXPECT_TRUE(ScreenShows(Unsupported));
      if (row.IsOnlyAttempt) EXPECT_EQ(TimesReported(PostCode::BootOptionFailed), 1u);
    });
  }
}

// The text console may have only the firmware's font: there the line comes in English, and never as blanks.
TEST_F(BootFailures, TheConsoleSaysItInEnglishWhereItCannotShowTheLanguage) {
  sim::PutVariable(PlatformLangVariable, sim::BytesWithTerminator(std::string{"ru-RU"}));
  SetOrder({2});
  RunPost();
  EXPECT_THAT(sim::BoardLog(),
              testing::HasSubstr("text: Option 2 could not be started. No boot file was found on it."));
}

// Option 4 holds a program that the user types at while it runs, and that then fails.
class BootFailuresTypedAt : public BootFailures {
 protected:
  BootFailuresTypedAt() {
    AddOption(4);
    SetProgram(4, sim::MakeApplication([](Handle) {
                 sim::QueueKey(Enter);
                 gBS->Stall(2'000'000);
                 return Status::DeviceError;
               }));
    SetOrder({4});
  }
};

// Each row: where the attempt was started, whose failure box must then stay for a key pressed once it is drawn.
TEST_F(BootFailuresTypedAt, AKeyTypedDuringTheAttemptLeavesItsFailureUp) {
  static constexpr StringView Stopped = u"started, but its program stopped with an error";
  struct Row {
    const char* Where;
    std::function<void()> Attempt;
  };
  const Row rows[] = {
      {"the boot menu",
       [this] {
         SetTimeout(5);
         PowerOn();
         Press(ScanCode::F11);
         sim::RunFor(std::chrono::seconds{1});
         BootFromMenu({ScanCode::Down, ScanCode::Down, ScanCode::Down});
       }},
      {"setup's boot override",
       [this] {
         SetTimeout(5);
         OpenSetup();
         GoTo(u"Exit");
         Open(u"Option 4");
       }},
      {"POST, which then opens setup", [this] { RunPost(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Where);
    Boot([&] {
      row.Attempt();
      sim::Settle();
      EXPECT_TRUE(ScreenShows(Stopped)) << "the key typed during the attempt closed the box";
      Press(Enter);
      EXPECT_FALSE(ScreenShows(Stopped)) << "the box took no key";
    });
  }
}

}  // namespace
}  // namespace tavrel
