/*
 * Checks the pages whose rows setup builds from the boot options and devices it finds: what an
 * edit does to the boot order, what a save writes, and that rebuilding the rows neither leaks nor
 * loses the focus. The tests open setup, change rows by their prompts, and compare the result with
 * the variables written, the stores routed or the options started.
 */
#include "core/variables/values.h"
#include "sim/hii/config_routing.h"
#include "sim/hii/database.h"
#include "sim/leak_check.h"
#include "sim/pool.h"
#include "sim/variables.h"
#include "tests/core/dynamic/dynamic_test.h"
#include "ui/application/page.h"

namespace tavrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BootPage : public DynamicTest {
 protected:
  BootPage() {
    AddOption(1);
    // Option 2 gets no row, so Boot Option #2 stands for option 3 and #3 for option 4.
    AddOption(2, Hidden);
    AddOption(3);
    AddOption(4);
    SetOrder({1, 2, 3, 4});
  }

  // The id that each package list would give its next string.
  static std::vector<size_t> StringCounts() {
    std::vector<size_t> counts;
    for (const sim::PackageList& list : sim::PackageLists()) {
      for (const sim::StringPackage& package : list.Strings) counts.push_back(package.Strings.size());
    }
    return counts;
  }
};

TEST_F(BootPage, TheNextBootFollowsTheEditedOrder) {
  Boot([&] {
    OpenSetup();
    GoTo(u"Boot");
    EXPECT_THAT(Rows(u"#"), ElementsAre(u"Boot Option #1", u"Boot Option #2", u"Boot Option #3"));
    // The chosen option trades places with the one that was there: 1, 3, 4 becomes 4, 3, 1.
    Choose(u"#1", u"Option 4");
    EXPECT_EQ(FocusedPrompt(), u"Boot Option #1");
    // This disables option 3, and option 1 moves up into its row, so the value below is 1 and POST
    // starts 4 and then 1.
    Choose(u"#2", u"Disabled");
    EXPECT_EQ(FocusedValue(), 1);
    EXPECT_EQ(SaveAndReset(), sim::State::Reset);
  });
  RunPost();
  EXPECT_THAT(started_, ElementsAre(4, 1));
}

TEST_F(BootPage, ASaveWritesOnlyTheVariablesThatChanged) {
  // What Exit > Save Changes hands on: the stores routed back to the board's driver, and the non-volatile variables
  // written. A driver acts on every store routed to it, even one that leaves the flash as it was.
  struct Saved {
    std::vector<std::u16string> Routed, Written;
  };
  const auto save = [] {
    // Both logs grow for as long as the test runs, so their lengths before the save mark where its
    // own entries begin.
    const size_t routed = sim::RoutedStores().size();
    const size_t written = sim::WrittenVariables().size();
    SaveAndStay();
    return Saved{{sim::RoutedStores().begin() + routed, sim::RoutedStores().end()},
                 {sim::WrittenVariables().begin() + written, sim::WrittenVariables().end()}};
  };
  OpenSetup();
  const Saved unedited = save();
  EXPECT_THAT(unedited.Routed, IsEmpty());
  EXPECT_THAT(unedited.Written, IsEmpty());
  GoTo(u"Boot");
  Choose(u"Fast Boot", u"Enabled");
  Choose(u"#2", u"Disabled");
  // The disabled option moves behind the enabled ones; the others keep their attributes.
  const Saved edited = save();
  EXPECT_THAT(edited.Routed, ElementsAre(u"Setup"));
  // Fast Boot is in Setup. Disabling a row changes the option behind #2, Boot0003, and moves it in
  // the order.
  EXPECT_THAT(edited.Written, ElementsAre(u"Setup", u"Boot0003", u"BootOrder"));
  // The first save must also renew what later edits are compared with, or this one would write the
  // same variables again.
  const Saved again = save();
  EXPECT_THAT(again.Routed, IsEmpty());
  EXPECT_THAT(again.Written, IsEmpty());
}

TEST_F(BootPage, RebuildingAddsNoStringsLeaksNothingAndKeepsTheFocus) {
  OpenSetup();
  GoTo(u"Boot");
  Focus(u"#3");
  const auto strings = StringCounts();
  {
    // Declared before the page, so that the page is destroyed first and its memory is not taken
    // for a leak.
    const sim::LeakCheck nothingLeft;
    Page page{gSetupRun->CurrentPage};
    for (int round = 0; round < 1000; ++round) Must(page.Prepare());
  }
  RequestPageRedraw();
  Press(ScanCode::F11);
  EXPECT_EQ(StringCounts(), strings);
  EXPECT_EQ(FocusedPrompt(), u"Boot Option #3");
}

TEST_F(BootPage, TheCountIsHeldToTheList) {
  OpenSetup();
  // A count far above the number of options must not add rows or read past the list.
  Must(SetControlNumber(FixedVariable::BootOptionCount, 0, 2, 0xFFFF));
  GoTo(u"Boot");
  EXPECT_EQ(Rows(u"#").size(), 3);
}

TEST_F(BootPage, LackOfMemoryFailsARebuildAndNoMore) {
  OpenSetup();
  GoTo(u"Boot");
  ForEachFailingAllocation([] {
    const auto rows = ExpandDynamicPage(gSetupRun->CurrentPage);
    // A failed allocation may cost the rows, but only with this status. The page has to come out
    // whole again once there is memory.
    EXPECT_TRUE(rows || rows.Error() == Status::OutOfResources);
  });
  EXPECT_EQ(Rows(u"#").size(), 3);
}

using LegacyPage = DynamicTest;

TEST_F(LegacyPage, AGroupListsItsOwnDevices) {
  setup_.Scenario += "boot.legacy_bios = yes\n";
  sim::MakeAtaDrive(sim::AddDisk(sim::SataDisk(0)), "First", "A");
  sim::MakeAtaDrive(disk_, "Second", "B");
  sim::AddDisk(sim::UsbStick());
  OpenSetup();
  GoTo(u"Boot", {u"USB Device BBS Priorities"});
  EXPECT_THAT(Rows(), ElementsAre(u"Boot Option #1"));
  Press(ScanCode::Escape);
  Open(u"Hard Drive BBS Priorities");
  Press(ScanCode::F7);
  AnswerYes();
  EXPECT_THAT(Rows(), ElementsAre(u"Boot Option #1", u"Boot Option #2"));

  // The trade puts the drive named First into the second row.
  Choose(u"#1", u"Second");
  Focus(u"#2");
  EXPECT_EQ(FocusedValue(), 1) << "the first drive's BBS index";
}

TEST_F(BootPage, TheExitPageBootsTheOptionThatItNames) {
  OpenSetup();
  GoTo(u"Exit");
  EXPECT_THAT(Rows(u"Option "), ElementsAre(u"Option 1", u"Option 3", u"Option 4"));
  // The option returns, so setup is back on show and can be asked to start another.
  Open(u"Option 3");
  EXPECT_THAT(started_, ElementsAre(3));
  EXPECT_TRUE(ScreenShows(u"Option 4"));

  // Settings that need a reset come first.
  gResetRequired = true;
  Open(u"Option 4");
  EXPECT_EQ(AnswerYes(), sim::State::Reset);
  // The list still ends at 3: the reset took the place of option 4's start.
  EXPECT_THAT(started_, ElementsAre(3));
}

}  // namespace
}  // namespace tavrel
