/*
 * Checks the text screen shown during POST: when it starts, which sign-on lines, prompts and
 * messages it prints, and how it takes over from the quiet-boot logo. The tests drive the driver
 * through gPostManager, through protocols that arrive late or through keys, then read the outcome
 * back from the simulated console and display. Scenario, volume and timeout have to be set before
 * the driver starts. Where a test needs several starts, the earlier ones run inside Boot so that
 * the next begins afresh.
 */
#include "base/event.h"
#include "base/protocol.h"
#include "core/hii/languages.h"
#include "core/post_state.h"
#include "entry.h"
#include "post/post_manager.h"
#include "post/screen/post_screen.h"
#include "post/screen/sign_on.h"
#include "protocols/board_info.h"
#include "protocols/console_control.h"
#include "protocols/pointer.h"
#include "protocols/post_signals.h"
#include "protocols/sign_on.h"
#include "sim/buffers.h"
#include "sim/display.h"
#include "sim/hii/font.h"
#include "sim/products.h"
#include "sim/text_console.h"
#include "sim/variables.h"
#include "tests/support/boot_test.h"

namespace tavrel {
namespace {

using namespace std::string_literals;

class PostScreen : public BootTest {
 protected:
  // Starts the driver as on a board whose driver for that protocol comes later, and gives the protocol.
  template <typename Protocol>
  const Protocol& StartDriverWithout() {
    // The volume exists but holds no files. The status of this first start is dropped, as it
    // serves to have the protocols in place for the lookup below.
    setup_.DriverVolume.emplace();
    (void)StartDriver();
    const Protocol& withheld = *LocateProtocol<Protocol>();
    // Takes the interface off the first handle that carries it. The object itself lives on, so the
    // reference can be returned and installed again by the test.
    Must(UninstallProtocol(Must(LocateHandles(Protocol::Id))[0], withheld));
    // The second start finds the protocol gone and must still succeed, since a late protocol is no
    // error.
    Must(ModuleEntryPoint(sim::LoadDriverImage(), gST));
    return withheld;
  }
};

TEST_F(PostScreen, StartsOnceWhenTheLastConsoleComes) {
  const auto& control = StartDriverWithout<ConsoleControlProtocol>();
  EXPECT_EQ(gPostManager.GetPostStatus(), PostStatus::Loaded);
  // Installing the protocol is what moves the status from Loaded to TextScreen; no call into
  // gPostManager is needed. The second installation below must not disturb the text.
  Must(InstallOnNewHandle(control));
  EXPECT_EQ(gPostManager.GetPostStatus(), PostStatus::TextScreen);
  Must(InstallOnNewHandle(control));
  EXPECT_TRUE(sim::ConsoleText().starts_with(
      u"Tavrel UEFI Setup, version 2.16.1242\nReference board firmware for QEMU\nReference Board UEFI P1.20\n"
      u"Press F2 or DEL to run Setup.\nPress F11 for Boot Menu.\n\nPress <CTRL + P>"));
}

TEST_F(PostScreen, OurMessagesAreInEnglishWholeWhereTheConsoleCannotShowTheLanguage) {
  std::u16string cyrillic;
  for (char16_t letter = u'\u0400'; letter <= u'\u04FF'; ++letter) cyrillic += letter;
  enum class Console { WithoutCyrillicFont, RefusingCyrillic, WithCyrillic };
  const struct {
    const char* Language;
    Console Shows;
    const char16_t* Prompt;
  } cases[] = {
      {"ru-RU", Console::WithoutCyrillicFont, u"Press F2 or DEL to run Setup.\nPress F11 for Boot Menu.\n"},
      {"ru-RU", Console::RefusingCyrillic, u"Press F2 or DEL to run Setup.\nPress F11 for Boot Menu.\n"},
      {"ru-RU", Console::WithCyrillic,
       u"Нажмите F2 или DEL для входа в настройки.\nНажмите F11 для вызова меню загрузки.\n"},
      {"de-DE", Console::WithoutCyrillicFont, u"F2 oder ENTF startet das Setup.\nF11 öffnet das Startmenü.\n"},
  };
  // The German case runs without the Cyrillic glyphs too and keeps its own prompt, so the fall
  // back to English depends on the letters a language needs, not on the missing font alone.
  for (const auto& shown : cases) {
    SCOPED_TRACE(std::to_underlying(shown.Shows));
    Boot([&] {
      sim::PutVariable(PlatformLangVariable, sim::BytesWithTerminator(std::string{shown.Language}));
      if (shown.Shows != Console::WithoutCyrillicFont) sim::AddGlyphs(cyrillic, u"");
      // The glyphs were added just above, so here the font has the letters and the console still
      // leaves them out. Both ways of failing must give the whole prompt in English.
      if (shown.Shows == Console::RefusingCyrillic) sim::LeaveOutGlyphs(cyrillic.front(), cyrillic.back());
      Must(StartDriver());
      EXPECT_NE(sim::ConsoleText().find(shown.Prompt), std::u16string::npos)
          << Must(Narrow(sim::ConsoleText())).CString();
    });
  }
}

TEST_F(PostScreen, ALaterConsoleBringsOnlyTheMissingBanner) {
  setup_.Scenario += "cells.clock_lost = yes\npointer = no";
  const auto& board = StartDriverWithout<BoardInfoProtocol>();
  EXPECT_FALSE(ConsoleShows(u"P1.20"));
  Must(InstallOnNewHandle(board));
  // Starts counting after the board protocol has come, so that it covers just what the pointer's
  // arrival leaves behind.
  const sim::LeakCheck noSecondTimer;
  // Static, because the installed interface is referred to by address and must outlast the test
  // body.
  static constexpr PointerProtocol Pointer{};
  Must(InstallOnNewHandle(Pointer));
  EXPECT_TRUE(ConsoleShows(u"P1.20"));
  EXPECT_FALSE(ConsoleShows(u"Press F2"));
}

TEST_F(PostScreen, WithoutConsoleControlTheRoadStartsIt) {
  SetTimeout(5);
  StartDriverWithout<ConsoleControlProtocol>();
  // With console control still absent, the status change seen on installation cannot happen, so
  // running the flow itself has to bring up the prompt.
  sim::Start(gPostManager.RunPostToBootFlow);
  sim::Settle();
  EXPECT_TRUE(ConsoleShows(u"Press F2"));
}

TEST_F(PostScreen, WithoutASignOnSectionShowsOurVersion) {
  setup_.DriverVolume = sim::BoardVolume();
  // Removes the sign-on file from a full board volume, leaving the other files, so that row 0
  // falls back to the driver's version while the board's line still follows.
  std::erase_if(*setup_.DriverVolume, [](const sim::FirmwareFile& file) { return file.Name == SignOnFileGuid; });
  Must(StartDriver());
  EXPECT_TRUE(sim::ConsoleRow(0).starts_with(u"Version 2.16.1242. "));
  EXPECT_TRUE(sim::ConsoleRow(1).starts_with(u"Reference Board UEFI"));
}

TEST_F(PostScreen, TheSignOnLineIsAFormatOnlyForThreeIntegers) {
  const auto firstLine = [](const std::string& section) -> std::string {
    const auto lines = ParseSignOn(BytesOfAll(section));
    return lines ? Must(Narrow((*lines)[0])).CString() : "refused";
  };
  const std::string header = "$SGN$\2\0\0"s;
  // The s suffix keeps the embedded zeros. The format gives 2.16 because the second integer is
  // printed in hexadecimal: 0x16, which is 22. A following line without a terminator does not
  // spoil the first.
  EXPECT_EQ(firstLine(header + "%d.%02X\0unterminated"s), "2.16");
  // Strings, a fourth integer, a huge width, a width taken from an argument and a stray percent
  // sign are not formatted; the line comes out as it stands.
  for (const std::string line : {"%s", "%x%x%x%x", "%9999999d", "%*d", "100%"}) {
    EXPECT_EQ(firstLine(header + line + '\0'), line);
  }
  // A line of 5000 letters is cut to 256 instead of being refused.
  EXPECT_EQ(firstLine(header + std::string(5000, 'a') + '\0').size(), 256u);
  // Refused are another version byte, another signature, a first line without its terminator and a
  // section shorter than the header.
  for (const std::string& bad : {"$SGN$\1\0\0a\0b\0"s, "$SGX$\2\0\0a\0b\0"s, header + "a", "$SGN"s}) {
    EXPECT_EQ(firstLine(bad), "refused");
  }
}

TEST_F(PostScreen, InQuietBootMessagesWaitForTabOrForADriver) {
  SetQuietBoot();
  SetTimeout(10);
  const auto leaveBy = [&](const sim::Action& leave) {
    PowerOn();
    // Accepted although nothing appears yet: the message is kept until the logo is left. After
    // that, both quiet-boot calls answer Unsupported.
    Must(gPostManager.DisplayPostMessage(u"Kept for later"));
    EXPECT_FALSE(ConsoleShows(u"Kept for later"));
    leave();
    EXPECT_TRUE(ConsoleShows(u"Kept for later"));
    EXPECT_EQ(gPostManager.SwitchToPostScreen(), Status::Unsupported);
    EXPECT_EQ(gPostManager.DrawQuietBootMessage(u"A", 0, 0, Placement::TopLeft, 0, 0), Status::Unsupported);
  };
  Boot([&] { leaveBy([] { Press(u'\t'); }); });
  leaveBy([] { Must(gPostManager.SwitchToPostScreen()); });
}

TEST_F(PostScreen, DriversDrawOverTheLogo) {
  setup_.Scenario += "screen = 1024x768";
  SetQuietBoot();
  EXPECT_EQ(gPostManager.InitPostProgressBar(100, 200, 104, 10, 0), Status::InvalidParameter);
  EXPECT_EQ(gPostManager.AdvancePostProgressBar(), Status::Unsupported);
  // Set up before the driver starts and still in force once the logo is shown. A step count of
  // zero was refused above.
  Must(gPostManager.InitPostProgressBar(100, 200, 104, 10, 5));
  Must(StartDriver());
  EXPECT_EQ(gPostManager.GetPostStatus(), PostStatus::LogoShown);
  Must(gPostManager.AdvancePostProgressBar());
  // Row 205 runs through the ten-pixel-high bar. After one advance the fill reaches column 139, 40
  // pixels from the left edge at 100, and column 140 is still black.
  EXPECT_EQ(sim::Screen().At(139, 205), 0xC0C0C0u);
  EXPECT_EQ(sim::Screen().At(140, 205), 0u);

  sim::TakeBltLog();
  Must(gPostManager.DrawQuietBootMessage(u"AB", 10, 20, Placement::BottomRight, 0xFFFFFF, 0));
  // The offsets count inwards from the corner: two glyphs of 8 by 19 give 1024 - 10 - 16 = 998 and
  // 768 - 20 - 19 = 729.
  EXPECT_EQ(sim::TakeBltLog().back().Area, (Rect{1024 - 10 - 16, 768 - 20 - 19, 16, 19}));
}

TEST_F(PostScreen, DriversPrintAtTheCursorInTheirColours) {
  Must(StartDriver());
  EXPECT_EQ(gPostManager.SetPostCursorPosition(128, 0), Status::Unsupported);
  Must(gPostManager.SetPostCursorPosition(3, 10));
  Must(gPostManager.SetPostOptionFlag(0x1E));
  EXPECT_EQ(gPostManager.DisplayPostMessageAt(u"no", 2), Status::Unsupported);
  Must(gPostManager.DisplayPostMessageAt(u"A", PostMessageAtCursor));
  EXPECT_EQ(sim::ConsoleCell(3, 10), (sim::TextCell{u'A', 0x1E}));
  size_t column = 0, row = 0;
  Must(gPostManager.GetPostCursorPosition(&column, &row));
  EXPECT_EQ(row, 10u);

  const ScopedValue noConsole{gST->ConOut, nullptr};
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"no"), Status::NotReady);
  // The console is still missing here, yet the answer changes from NotReady to Unsupported: being
  // in Setup is checked first.
  const ScopedValue inSetup{gSetupInPostFlow, true};
  EXPECT_EQ(gPostManager.DisplayPostMessage(u"no"), Status::Unsupported);
  EXPECT_EQ(gPostManager.DisplayPostMessageAt(u"no", PostMessageAtCursor), Status::Unsupported);
}

TEST_F(PostScreen, GivesWayToTheFirstInteractiveScreenOnce) {
  SetQuietBoot();
  Must(StartDriver());
  int signals = 0;
  const auto listener = Must(Event::OnProtocol(
      SetupEnteredNotifyGuid, [](EventHandle, void* count) { ++*static_cast<int*>(count); }, &signals));
  BeforeInteractiveUi();
  BeforeInteractiveUi();
  // Listeners hear of both calls, while the progress code is reported for the first one alone.
  EXPECT_EQ(signals, 2);
  EXPECT_EQ(TimesReported(PostCode::UserInterfaceStarts), 1u);
  // Starts as Graphics so that a call that leaves it untouched fails the check.
  ScreenMode mode = ScreenMode::Graphics;
  Must(gConsoleControl->GetMode(gConsoleControl, &mode, nullptr, nullptr));
  EXPECT_EQ(mode, ScreenMode::Text);
}

}  // namespace
}  // namespace tavrel
