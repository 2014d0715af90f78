// The checks of another driver's forms hold that driver's edits, and never the user or the rest of setup.
#include "protocols/chipset_setup.h"
#include "sim/variables.h"
#include "tests/core/dynamic/dynamic_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using sim::Enter;
using sim::State;

constexpr Guid TrapFormset = "1E6F4C28-73B9-4D05-A2E1-8C3D5B70F914"_guid;
constexpr Guid BlockFormset = "9A2D7E51-0C46-4B8F-B3D9-65E1F7A2C038"_guid;
enum : StringId { Title = FakeFormsDriver::FirstString, Setting, Complaint, More, Other, Back };

// 1 << 200 == 0, however the values stand.
const Ifr Always{Number(1), Number(200), Op(ifr::Op::ShiftLeft), Number(0), Op(ifr::Op::Equal)};

// A form set of one checkbox that carries the check.
FakeFormsDriver& Publish(std::optional<FakeFormsDriver>& driver, const Guid& formset, std::u16string title,
                         const Ifr& check) {
  const Ifr form = Form(1, Checkbox({.Id = 1, .Prompt = Setting}).With(check), Title);
  driver.emplace(FormSet(formset, {VarStore(1, formset, "Store", 1), form}, Title),
                 std::vector<std::u16string>{std::move(title), u"Its Setting", u"refused by its driver"});
  driver->Stores["Store"] = {0};
  return *driver;
}

class ForeignChecks : public DynamicTest {
 protected:
  static bool StoredMultithreading() { return static_cast<bool>(StoredSetup().Multithreading); }
  static void ChooseMultithreading(StringView choice) {
    GoTo(u"Advanced", {u"CPU Configuration"});
    Choose(u"Multithreading", choice);
    Press(ScanCode::Escape);
  }

  std::optional<FakeFormsDriver> driver_;
};

TEST_F(ForeignChecks, ACheckThatAlwaysFiresHoldsOnlyAnEditAndGivingItUpLeaves) {
  // 1 << 200 == 0, however the values stand.
  const Ifr always{Number(1), Number(200), Op(ifr::Op::ShiftLeft), Number(0), Op(ifr::Op::Equal)};
  OpenSetupAfter([&] { Publish(driver_, TrapFormset, u"Trap", InconsistentIf(Complaint, always)); });
  GoTo(u"Advanced", {u"Device Settings", u"Trap"});
  Press(ScanCode::PageDown);
  Press(ScanCode::Escape);
  EXPECT_FALSE(ScreenShows(u"refused by its driver"));
  EXPECT_EQ(PageTitle(), u"Device Settings");

  for (const ScanCode leave : {ScanCode::F7, ScanCode::Escape}) {
    SCOPED_TRACE(std::to_underlying(leave));
    Open(u"Trap");
    EXPECT_EQ(FocusedValue(), 0);
    Press({u'+', ScanCode::Right});
    EXPECT_TRUE(ScreenShows(u"refused by its driver"));
    Press(Enter);
    EXPECT_EQ(PageTitle(), u"Trap");

    Press(leave);
    if (leave == ScanCode::Escape) {
      EXPECT_TRUE(ScreenShows(u"refused by its driver"));
      Press(Enter);
    }
    AnswerYes();
    if (leave == ScanCode::F7) Press(ScanCode::Escape);
    EXPECT_EQ(PageTitle(), u"Device Settings");
  }
  Open(u"Trap");
  EXPECT_EQ(FocusedValue(), 0);
}

TEST_F(ForeignChecks, LeavingAHeldPageWithEscGivesUpItsEditsAndKeepsThoseOfOtherPages) {
  const Ifr always{Number(1), Number(200), Op(ifr::Op::ShiftLeft), Number(0), Op(ifr::Op::Equal)};
  OpenSetupAfter([&] { Publish(driver_, TrapFormset, u"Trap", InconsistentIf(Complaint, always)); });
  ChooseMultithreading(u"Disabled");
  GoTo(u"Advanced", {u"Device Settings", u"Trap"});
  Press({u'+', ScanCode::Right});
  Press({Enter, ScanCode::Escape, Enter});
  AnswerYes();
  EXPECT_EQ(PageTitle(), u"Device Settings");
  Open(u"Trap");
  EXPECT_EQ(FocusedValue(), 0);

  Press(ScanCode::Escape);
  SaveAndStay();
  EXPECT_FALSE(StoredMultithreading());
  EXPECT_EQ(driver_->Stores["Store"], Bytes{0});
}

TEST_F(ForeignChecks, ANoSubmitCheckHoldsBackItsOwnFormSetsEditsAlone) {
  OpenSetupAfter([&] { Publish(driver_, BlockFormset, u"Blocker", NoSubmitIf(Complaint, True())); });
  ChooseMultithreading(u"Disabled");
  SaveAndStay();
  EXPECT_FALSE(ScreenShows(u"refused by its driver"));
  EXPECT_FALSE(StoredMultithreading());

  GoTo(u"Advanced", {u"Device Settings", u"Blocker"});
  Press({u'+', ScanCode::Escape, ScanCode::Escape});
  ChooseMultithreading(u"Enabled");
  SaveAndStay();
  EXPECT_TRUE(ScreenShows(u"refused by its driver"));
  EXPECT_TRUE(ScreenShows(u"Its Setting"));
  EXPECT_TRUE(ScreenShows(u"The other changes were saved"));
  Press(Enter);
  EXPECT_TRUE(StoredMultithreading());
  EXPECT_EQ(driver_->Stores["Store"], Bytes{0});

  // With nothing else to store, nothing is, and setup does not end.
  EXPECT_EQ(SaveAndReset(), State::Idle);
  EXPECT_TRUE(ScreenShows(u"refused by its driver"));
  EXPECT_FALSE(ScreenShows(u"The other changes were saved"));
}

// A check holds back its form set's edit and a store refuses: one box tells both, each edit under its reason, and
// claims nothing that was not stored.
TEST_F(ForeignChecks, AHeldBackSaveWithAFailingWriteTellsBothInOneBox) {
  const struct {
    bool AlsoUsb;  // Stored after Setup, which the failing write refuses.
    StringView Outcome;
  } cases[] = {
      {true, u"The other changes were stored"},
      {false, u"These changes could not be stored"},
  };
  for (const auto& [alsoUsb, outcome] : cases) {
    SCOPED_TRACE(alsoUsb);
    Boot([&] {
      OpenSetupAfter([&] { Publish(driver_, BlockFormset, u"Blocker", NoSubmitIf(Complaint, True())); });
      GoTo(u"Advanced", {u"Device Settings", u"Blocker"});
      Press({u'+', ScanCode::Escape, ScanCode::Escape});
      ChooseMultithreading(u"Disabled");
      if (alsoUsb) {
        GoTo(u"Advanced", {u"USB Configuration"});
        Choose(u"Legacy USB Support", u"Disabled");
        Press(ScanCode::Escape);
      }
      const Bytes usb = sim::VariableValue(UsbSupportName);

      // Multithreading is stored in Setup, which is written before UsbSupport. Without that, every write fails.
      if (alsoUsb) {
        sim::gVariableWrites.FailNth(1);
      } else {
        sim::gVariableWrites.FailFromNth(1);
      }
      SaveAndStay();
      sim::gVariableWrites.StopFailing();
      EXPECT_TRUE(ScreenShows(u"refused by its driver"));
      EXPECT_TRUE(ScreenShows(u"These changes were not saved"));
      EXPECT_TRUE(ScreenShows(u"Blocker: Its Setting"));
      EXPECT_TRUE(ScreenShows(u"(EFI_DEVICE_ERROR):"));
      EXPECT_TRUE(ScreenShows(u"Multithreading"));
      EXPECT_TRUE(ScreenShows(outcome));
      EXPECT_FALSE(ScreenShows(u"Legacy USB Support"));
      Press(Enter);
      EXPECT_FALSE(ScreenShows(u"refused by its driver"));
      EXPECT_FALSE(ScreenShows(u"Multithreading"));
      EXPECT_TRUE(StoredMultithreading());
      EXPECT_EQ(sim::VariableValue(UsbSupportName) != usb, alsoUsb);
      EXPECT_EQ(driver_->Stores["Store"], Bytes{0});
      // What was stored asks for the reset when setup is left.
      if (alsoUsb) {
        Press(ScanCode::Escape);
        EXPECT_EQ(AnswerYes(), State::Reset);
      }
    });
  }
}

// Its first form has "Its Setting" and a link to "More", whose form has "Other" and a link back up.
FakeFormsDriver& PublishTwoForms(std::optional<FakeFormsDriver>& driver, const Ifr& settingCheck,
                                 const Ifr& otherCheck) {
  const Ifr top =
      Form(1, {Checkbox({.Id = 1, .Prompt = Setting}).With(settingCheck), Ref(2, {.Store = 0, .Prompt = More})}, Title);
  const Ifr below = Form(
      2, {Checkbox({.Id = 2, .Offset = 1, .Prompt = Other}).With(otherCheck), Ref(1, {.Store = 0, .Prompt = Back})},
      More);
  driver.emplace(
      FormSet(TrapFormset, {VarStore(1, TrapFormset, "Store", 2), top, below}, Title),
      std::vector<std::u16string>{u"Trap", u"Its Setting", u"refused by its driver", u"More", u"Other", u"Back Up"});
  driver->Stores["Store"] = {0, 0};
  return *driver;
}

TEST_F(ForeignChecks, GivingUpAHeldPageKeepsTheEditsOfThePageThatItLinksBackTo) {
  OpenSetupAfter([&] { PublishTwoForms(driver_, {}, InconsistentIf(Complaint, Always)); });
  GoTo(u"Advanced", {u"Device Settings", u"Trap"});
  Focus(u"Its Setting");
  Press(u'+');
  EXPECT_EQ(FocusedValue(), 1);
  Open(u"More");
  Press({u'+', ScanCode::Right});
  EXPECT_TRUE(ScreenShows(u"refused by its driver"));
  Press({Enter, ScanCode::Escape, Enter});
  AnswerYes();

  EXPECT_EQ(PageTitle(), u"Trap");
  Focus(u"Its Setting");
  EXPECT_EQ(FocusedValue(), 1);
  Open(u"More");
  EXPECT_EQ(FocusedValue(), 0);
}

TEST_F(ForeignChecks, ACheckOnAQuestionOfAnotherPageHoldsItsPageAndEverySave) {
  OpenSetupAfter([&] { PublishTwoForms(driver_, InconsistentIf(Complaint, EqIdVal(2, 1)), {}); });
  GoTo(u"Advanced", {u"Device Settings", u"Trap", u"More"});
  Press(u'+');
  // A save from the question's page, which holds no check of its own.
  EXPECT_EQ(SaveAndReset(), State::Idle);
  EXPECT_TRUE(ScreenShows(u"refused by its driver"));
  Press(Enter);
  EXPECT_EQ(driver_->Stores["Store"], (Bytes{0, 0}));

  // That page can be left; the check's own page cannot, nor can it save.
  Press(ScanCode::Escape);
  EXPECT_FALSE(ScreenShows(u"refused by its driver"));
  EXPECT_EQ(PageTitle(), u"Trap");
  Press(ScanCode::Escape);
  EXPECT_TRUE(ScreenShows(u"refused by its driver"));
  Press({Enter, ScanCode::Right, Enter});
  EXPECT_EQ(PageTitle(), u"Trap");
  Press(ScanCode::F10);
  EXPECT_TRUE(ScreenShows(u"refused by its driver"));
  Press(Enter);
  EXPECT_EQ(driver_->Stores["Store"], (Bytes{0, 0}));

  // Giving the edits up takes those of the page below along.
  Press({ScanCode::Escape, Enter});
  AnswerYes();
  EXPECT_EQ(PageTitle(), u"Device Settings");
  GoTo(u"Advanced", {u"Device Settings", u"Trap"});
  Focus(u"Its Setting");
  Press(u'+');
  Open(u"More");
  EXPECT_EQ(FocusedValue(), 0);
  EXPECT_EQ(SaveAndReset(), State::Reset);
  EXPECT_EQ(driver_->Stores["Store"], (Bytes{1, 0}));
}

}  // namespace
}  // namespace tavrel
