#include "base/protocol.h"
#include "sim/acpi.h"
#include "sim/display.h"
#include "tests/support/boot_test.h"
#include "tests/support/setup_test.h"
#include "uefi/acpi.h"
#include "uefi/graphics_output.h"

namespace tavrel {
namespace {

using sim::Enter;

// What a started program finds on the display.
struct FoundScreen {
  Size Mode;
  bool Blank = false;
  // What the boot graphics table tells the program: that the logo is on the display.
  bool LogoClaimed = false;

  bool operator==(const FoundScreen&) const = default;
  friend void PrintTo(const FoundScreen& found, std::ostream* out) {
    *out << found.Mode.Width << " x " << found.Mode.Height << (found.Blank ? ", blank" : ", drawn on")
         << (found.LogoClaimed ? ", logo claimed" : "");
  }
};

constexpr Size TextConsoleMode{1024, 768};
constexpr Size FullHd{1920, 1080};

bool LogoClaimed() {
  const auto tables = sim::AcpiTables(uefi::BootGraphicsTable::Signature);
  return std::ranges::any_of(tables, [](const Bytes& table) {
    const auto read = ReadAt<uefi::BootGraphicsTable>(table);
    return read && read->Displayed != 0;
  });
}

class ScreenForImage : public SetupTest, public BootTest {
 protected:
  ScreenForImage() {
    setup_.Scenario += "screen = 1920x1080\n";
    AddOption(1);
    SetProgram(1, sim::MakeApplication([this](Handle) {
                 const sim::Picture& screen = sim::Screen();
                 found_ = {screen.Extent,
                           std::ranges::all_of(screen.Pixels, [](Pixel pixel) { return (pixel & 0xFF'FF'FF) == 0; }),
                           LogoClaimed()};
                 return Status::Aborted;
               }));
  }

  void FromBootMenu() {
    SetTimeout(5);
    PowerOn();
    Press(ScanCode::F11);
    sim::RunFor(std::chrono::seconds{1});
    Press(Enter);
  }

  void FromExitPage() {
    OpenSetup();
    GoTo(u"Exit");
    Open(u"Option 1");
  }

  std::optional<FoundScreen> found_;
};

// How a program can leave the display in a mode of its own: through the graphics output, or with a driver of its own
// for the card, which the graphics output does not hear of.
enum class ModeChange { ThroughDisplay, BehindDisplay };

constexpr Size LoaderMode{800, 600};

Bytes MakeModeChanger(ModeChange way) {
  return sim::MakeApplication([way](Handle) {
    if (way == ModeChange::BehindDisplay) {
      sim::ChangeModeBehindDisplay(LoaderMode);
    } else {
      auto* display = HandleProtocol<uefi::GraphicsOutput>(gST->ConsoleOutHandle);
      for (uint32_t mode = 0; mode < display->Mode->MaxMode; ++mode) {
        size_t size = 0;
        uefi::GraphicsModeInfo* info = nullptr;
        display->QueryMode(display, mode, &size, &info);
        const bool wanted = info->HorizontalResolution == uint32_t(LoaderMode.Width);
        gBS->FreePool(info);
        if (wanted) display->SetMode(display, mode);
      }
    }
    return Status::Aborted;
  });
}

constexpr ModeChange ModeChanges[] = {ModeChange::ThroughDisplay, ModeChange::BehindDisplay};

const char* NameOf(ModeChange way) {
  return way == ModeChange::ThroughDisplay ? "through the display" : "behind the display";
}

// Setup and the menus run in a full-HD mode of their own, which the program is not to inherit with their picture.
TEST_F(ScreenForImage, IsTheOneThatPostLeavesWhicheverRoadStartsIt) {
  struct Road {
    const char* Name;
    std::function<void()> Take;
    FoundScreen Expected;
  };
  const Road roads[] = {
      {"POST", [this] { RunPost(); }, {TextConsoleMode, true}},
      // The operating system may go on showing the logo.
      {"POST in quiet boot",
       [this] {
         SetQuietBoot();
         RunPost();
       },
       {FullHd, false, true}},
      {"boot menu", [this] { FromBootMenu(); }, {TextConsoleMode, true}},
      {"exit page", [this] { FromExitPage(); }, {TextConsoleMode, true}},
      // The logo has gone with the menu or setup, and the table must not claim it.
      {"boot menu in quiet boot",
       [this] {
         SetQuietBoot();
         FromBootMenu();
       },
       {TextConsoleMode, true}},
      {"exit page in quiet boot",
       [this] {
         SetQuietBoot();
         FromExitPage();
       },
       {TextConsoleMode, true}},
  };
  for (const Road& road : roads) {
    Boot([&] {
      road.Take();
      EXPECT_EQ(found_, road.Expected) << road.Name;
    });
  }
}

// The program that comes next on the road finds what the first found, not what that left.
TEST_F(ScreenForImage, IsTheSameForTheNextOptionWhateverModeTheLastLeft) {
  AddOption(2);
  SetOrder({2, 1});
  for (const ModeChange way : ModeChanges) {
    SCOPED_TRACE(NameOf(way));
    SetProgram(2, MakeModeChanger(way));
    for (const bool quiet : {false, true}) {
      SetQuietBoot(quiet);
      Boot([&] {
        RunPost();
        EXPECT_EQ(found_, (FoundScreen{TextConsoleMode, true})) << (quiet ? "in quiet boot" : "");
      });
    }
  }
}

// Setup and the boot menu set their own mode again and draw their whole picture, whatever mode the program left.
TEST_F(ScreenForImage, LeftInAnotherModeSetupAndTheBootMenuComeBackWhole) {
  setup_.Scenario = "screen = 1024x768\n";
  // The program is started by Enter on what `open` shows.
  const auto comesBack = [](const std::function<void()>& open) {
    open();
    const sim::Picture before = sim::Screen();
    Press(Enter);
    const sim::Picture& after = sim::Screen();
    EXPECT_EQ(after.Extent, before.Extent);
    EXPECT_TRUE(after.Pixels == before.Pixels);
  };
  for (const ModeChange way : ModeChanges) {
    SCOPED_TRACE(NameOf(way));
    SetProgram(1, MakeModeChanger(way));
    Boot([&] {
      SCOPED_TRACE("boot menu");
      SetTimeout(5);
      comesBack([this] {
        PowerOn();
        Press(ScanCode::F11);
        sim::RunFor(std::chrono::seconds{1});
      });
    });
    Boot([&] {
      SCOPED_TRACE("exit page");
      comesBack([this] {
        OpenSetup();
        GoTo(u"Exit");
        Focus(u"Option 1");
      });
    });
  }
}

}  // namespace
}  // namespace tavrel
