#include "post/screen/logo.h"

#include <numeric>
#include <string>

#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "core/hii/languages.h"
#include "display/graphics/bmp_writer.h"
#include "display/graphics/boot_logo_table.h"
#include "display/graphics/console_graphics.h"
#include "display/images/image_decoder.h"
#include "post/post_manager.h"
#include "post/screen/post_screen.h"
#include "protocols/password_variable.h"
#include "protocols/post_logo.h"
#include "sim/acpi.h"
#include "sim/buffers.h"
#include "tests/support/boot_test.h"
#include "uefi/acpi.h"

namespace tavrel {
namespace {

class Logo : public BootTest {
 protected:
  Logo() { SetQuietBoot(); }

  static Bitmap Picture(size_t section) {
    return Must(DecodeImageToBlt(Must(ReadFvRawSection(LogoFileGuid, section))));
  }

  static bool Shows(const Bitmap& picture, Point at) {
    const auto seen = ReadScreen(Rect::At(at, picture.Extent()));
    return seen && SameBytes(Must(EncodeBmp(*seen)), Must(EncodeBmp(picture)));
  }

  static bool ShowsCorner(size_t section) {
    const Bitmap corner = Picture(section);
    return Shows(corner, {ScreenSize().Width - corner.Width, ScreenSize().Height - corner.Height});
  }

  static std::vector<Bytes> Tables() { return sim::AcpiTables(uefi::BootGraphicsTable::Signature); }

  static uefi::BootGraphicsTable Table() {
    EXPECT_EQ(Tables().size(), 1u);
    const Bytes bytes = Tables().at(0);
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0) % 256, 0);
    return Must(ReadAt<uefi::BootGraphicsTable>(bytes));
  }

  static bool TableHolds(const Bitmap& picture) {
    const Buffer expected = Must(EncodeBmp(picture));
    return SameBytes({Table().Image, expected.size()}, expected);
  }

  std::vector<sim::FirmwareSection>& LogoSections() {
    setup_.DriverVolume = sim::BoardVolume();
    return std::ranges::find(*setup_.DriverVolume, LogoFileGuid, &sim::FirmwareFile::Name)->Sections;
  }
};

TEST_F(Logo, IsPublishedAndStaysForTheSystemWhileTheCornerImageGoes) {
  AddOption(1);
  SetProgram(1, sim::MakeOperatingSystem());
  SetTimeout(3);
  PowerOn();
  EXPECT_EQ(ScreenSize(), (Size{1920, 1080}));
  EXPECT_TRUE(ShowsCorner(1));
  EXPECT_EQ(LocateProtocol<PostCornerImageProtocol>()->X, 1920u - Picture(1).Width);

  EXPECT_EQ(sim::RunToEnd(), sim::State::Booted);
  const auto table = Table();
  EXPECT_EQ(AsciiView(table.Header.OemId.data(), 6), "ZEMBRA");
  EXPECT_EQ(table.Displayed, 1);
  EXPECT_EQ(table.ImageX, 760u);
  EXPECT_EQ(table.ImageY, 284u);
  EXPECT_TRUE(Shows(Picture(0), {760, 284}));
  EXPECT_TRUE(TableHolds(Picture(0)));
  EXPECT_FALSE(ShowsCorner(1));
}

TEST_F(Logo, IsMarkedGoneByWhateverChangesTheScreen) {
  AddOption(1);
  SetTimeout(3);
  const sim::Action changes[] = {[] { Press(u'\t'); }, gPostManager.SwitchToPostScreen, BeforeInteractiveUi,
                                 [] { Press(sim::Key{u'p'}.WithControl()); },
                                 [&] { sim::RunUntil([&] { return !started_.empty() && Table().Displayed == 0; }); }};
  for (const sim::Action& change : changes) {
    Boot([&] {
      PowerOn();
      change();
      EXPECT_EQ(Table().Displayed, 0);
      InvalidateBootLogoTable();
      EXPECT_TRUE(TableHolds(Picture(0)));
      RemoveBootLogoTable();
      EXPECT_TRUE(Tables().empty());
    });
  }
}

TEST_F(Logo, IsInTheChosenLanguageWhereThereIsOne) {
  const std::pair<std::string, size_t> cases[] = {{"en-US", 0},  {"zh-chs", 2}, {"zh-cht", 4},
                                                  {"es-ES", 6},  {"de-DE", 8},  {"ru-RU", 10},
                                                  {"ko-KR", 12}, {"ja-JP", 14}, {"fr-FR", 0}};
  for (const auto& [language, section] : cases) {
    SCOPED_TRACE(language);
    sim::PutVariable(PlatformLangVariable, sim::BytesWithTerminator(language));
    // Not one of the board's either, so that a language that the board lacks falls back to English.
    sim::PutVariable(GlobalVariable(u"Lang"), sim::BytesWithTerminator(std::string{"fra"}));
    Boot([&] {
      Must(StartDriver());
      EXPECT_TRUE(TableHolds(Picture(section)) && ShowsCorner(section + 1));
    });
  }
  sim::PutVariable(PlatformLangVariable, BytesOf("zh-chs"));
  LogoSections().resize(2);
  Must(StartDriver());
  EXPECT_TRUE(TableHolds(Picture(0)) && ShowsCorner(1));
}

TEST_F(Logo, HasNoCornerImageBesideABadgeOrInAHandOver) {
  for (const char* scenario : {"logo.badge = yes", "boot.flow = 7"}) {
    Boot([&] {
      setup_.Scenario = scenario;
      Must(StartDriver());
      EXPECT_FALSE(ShowsCorner(1));
      EXPECT_TRUE(TableHolds(Picture(0)));
      const bool badgeDrawn = sim::Screen().At(960, 1080 - 48 - 1) != 0;
      EXPECT_EQ(badgeDrawn, setup_.Scenario.contains("badge"));
    });
  }
}

TEST_F(Logo, TheBuiltInOneHasNoLanguageNorCornerImage) {
  sim::PutVariable(PlatformLangVariable, BytesOf("zh-chs"));
  Must(StartDriver());
  ErasePostCornerImage();
  RemoveBootLogoTable();
  DrawDefaultPostLogo();
  EXPECT_TRUE(Shows(Picture(0), {760, 284}) && TableHolds(Picture(0)));
  EXPECT_FALSE(ShowsCorner(1) || ShowsCorner(3));
}

TEST_F(Logo, TheCornerIsLeftAloneWhenItDoesNotFitOrTheModeHasChanged) {
  Boot([&] {
    Must(StartDriver());
    Must(SetGopResolution({1920, 1200}));
    sim::TakeBltLog();
    ErasePostCornerImage();
    EXPECT_TRUE(sim::TakeBltLog().empty());
  });
  sim::SetDisplayModes({{320, 480}});
  Must(StartDriver());
  EXPECT_EQ(LocateProtocol<PostCornerImageProtocol>(), nullptr);
}

TEST_F(Logo, ADamagedOneIsNotPublishedAndTheMachineBoots) {
  LogoSections()[0].Data.resize(100);
  AddOption(1);
  RunPost();
  EXPECT_TRUE(Tables().empty());
  EXPECT_EQ(started_, Numbers{1});
}

TEST_F(Logo, IsTheDefaultFromANewBoardsSecondStartWhicheverRoadTheFirstTook) {
  AddOption(1);
  SetProgram(1, sim::MakeOperatingSystem());
  const std::pair<const char*, std::function<sim::State()>> roads[] = {
      {"the boot order", [this] { return RunPost(); }},
      {"a hot key during the wait",
       [this] {
         AddHotKey(0, 1, u'a');
         SetTimeout(5);
         PowerOn();
         Press(u'a');
         return sim::RunToEnd();
       }},
      {"a hot key before the wait",
       [this] {
         AddHotKey(0, 1, u'a');
         SetTimeout(5);
         sim::QueueKey(u'a');
         return RunPost();
       }},
      {"the boot menu",
       [this] {
         SetTimeout(5);
         PowerOn();
         Press(uefi::ScanCode::F11);
         sim::RunFor(std::chrono::seconds{1});
         Press(sim::Enter);
         return sim::RunToEnd();
       }},
  };
  for (const auto& [road, firstStart] : roads) {
    SCOPED_TRACE(road);
    Boot([&] {
      DeleteVariable({PasswordVariableName, PasswordVariableGuid});
      EXPECT_EQ(firstStart(), sim::State::Booted);
      EXPECT_TRUE(Tables().empty());
    });
    Boot([&] {
      RunPost();
      EXPECT_EQ(Table().Displayed, 1);
    });
  }
}

}  // namespace
}  // namespace tavrel
