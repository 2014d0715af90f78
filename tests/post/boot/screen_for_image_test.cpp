#include "sim/acpi.h"
#include "sim/display.h"
#include "tests/support/boot_test.h"
#include "tests/support/setup_test.h"
#include "uefi/acpi.h"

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

}  // namespace
}  // namespace tavrel
