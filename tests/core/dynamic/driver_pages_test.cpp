/*
 * Checks the pages that setup builds for other drivers: their form sets under Device Settings, and
 * their state and repair under Driver Health. FakeFormsDriver supplies forms that can be replaced
 * or withdrawn while on show, and SickDriver reports a state that its repair changes. Drivers are
 * added inside OpenSetupAfter, once the board has started and before setup opens.
 */
#include "core/dynamic/driver_health.h"
#include "refboard/form_ids.h"
#include "tests/core/dynamic/dynamic_test.h"
#include "uefi/driver_health.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;
using uefi::HealthStatus;

constexpr Guid CardFormset = "5D0A7E12-C6B4-4F39-8E71-2B94D3A60C58"_guid;
// The order matches the string lists below. Here has a text only in the test that uses it, so
// CardForms must not refer to it.
enum : StringId { Card = FakeFormsDriver::FirstString, First, Second, Third, More, Below, Here };

// Anything extra goes to the end of the first form, behind the link, so the rows before it keep
// their places.
Ifr CardForms(const Ifr& extra = {}) {
  const Ifr top{Checkbox({.Id = 1, .Prompt = First}),
                Checkbox({.Id = 2, .Offset = 1, .Flags = Callback, .Prompt = Second}),
                Ref(2, {.Store = 0, .Prompt = More}), extra};
  return FormSet(CardFormset, {VarStore(1, CardFormset, "Card", 3), Form(1, top), Form(2, Subtitle(Below), Below)},
                 Card);
}

// A driver without names, whose one controller is its own handle.
struct SickDriver : uefi::DriverHealth {
  // The protocol holds plain function pointers, so the lambda, which captures nothing, casts the
  // interface back to this type to reach Mend.
  SickDriver()
      : uefi::DriverHealth{Report, [](auto* self, auto...) { return static_cast<SickDriver*>(self)->Mend(); }} {
    // Self is still null here and receives the handle on which the protocol is installed. Report
    // compares controllers with it later.
    Must(InstallProtocol<uefi::DriverHealth>(Self, *this));
    sim::PutVariable(refboard::Stored::DriverHealthCount, Bytes{2, 0});
  }

  static Status Report(uefi::DriverHealth* self, Handle controller, Handle child, HealthStatus* health,
                       uefi::HealthMessage**, HiiHandle* form) {
    const auto& driver = *static_cast<SickDriver*>(self);
    // Only the driver as a whole, asked for with a null controller, and its own handle are
    // answered. A child is refused.
    if (child != nullptr || (controller != nullptr && controller != driver.Self)) return Status::Unsupported;
    *health = driver.Health;
    // The caller may ask for the state alone, so the form pointer can be null.
    if (form != nullptr) *form = driver.Form;
    return Status::Success;
  }
  Status Mend() {
    // The repair ends in a state that calls for the user's settings instead of a healthy one,
    // which is what makes setup go on to the form.
    Health = HealthStatus::ConfigurationRequired;
    return Status::Success;
  }

  Handle Self = nullptr;
  HealthStatus Health = HealthStatus::RepairRequired;
  HiiHandle Form = nullptr;
};

class DriverPages : public DynamicTest {
 protected:
  void AddCard() {
    card_.emplace(CardForms(),
                  std::vector<std::u16string>{u"The Card", u"First", u"Second", u"Third", u"More", u"Below"});
    card_->Stores = {{"Card", {0, 0, 0}}};
  }

  std::optional<FakeFormsDriver> card_;
};

TEST_F(DriverPages, FocusAndLinksHoldWhenADriverReplacesTheFormOnShow) {
  OpenSetupAfter([&] { AddCard(); });
  GoTo(u"Advanced", {u"Device Settings", u"The Card"});
  Ifr extra;
  card_->OnCallback = [&](const FakeFormsDriver::Call& call) {
    // The form is replaced while setup is still handling a change on it. As extra is captured by
    // reference, each change installs whatever it holds at that moment.
    if (call.Action == uefi::BrowserAction::Changed) card_->ReplaceForms(CardForms(extra));
    return Status::Success;
  };

  // The new form is the same as the old, so setup has to find the focused question again and still
  // show its new value.
  Choose(u"Second", u"Enabled");
  EXPECT_EQ(FocusedPrompt(), u"Second");
  EXPECT_EQ(FocusedValue(), 1);

  extra = Checkbox({.Id = 3, .Offset = 2, .Prompt = Third});
  Choose(u"Second", u"Disabled");
  EXPECT_THAT(Rows(), ElementsAre(u"First", u"Second", u"More", u"Third"));
  Open(u"More");
  EXPECT_EQ(PageTitle(), u"Below");
  // The first key returns to the card's page and the second to the list, although the forms were
  // replaced after these pages had been entered.
  Press({ScanCode::Escape, ScanCode::Escape});
  EXPECT_THAT(Rows(), ElementsAre(u"The Card"));
  Press(sim::Enter);
  EXPECT_TRUE(ScreenShows(u"Third"));

  Press(ScanCode::Escape);
  card_->Withdraw();
  // Any key makes setup look at the list again, and the row of the withdrawn driver has to go.
  Press(ScanCode::Down);
  EXPECT_FALSE(ScreenShows(u"The Card"));
}

TEST_F(DriverPages, EachFormSetOfAPackageListHasItsRowAndALinkToThePageOnShowStaysThere) {
  constexpr Guid SecondFormset = "6E1B8F23-D7C5-4A4A-9F82-3CA5E4B71D69"_guid;
  // The link names the form that it stands on. Opening it must leave the page and the focus alone
  // and show no error.
  const Ifr itself = FarRef({0, 1, SecondFormset}, {.Store = 0, .Prompt = Here});
  std::optional<FakeFormsDriver> pair;
  OpenSetupAfter([&] {
    // Both form sets are in one package list and so share its strings. Third is the title of the
    // second set here, and reads The Other Card.
    const Ifr forms{CardForms(), FormSet(SecondFormset, Form(1, {Text(Below), itself}), Third)};
    pair.emplace(forms, std::vector<std::u16string>{u"The Card", u"First", u"Second", u"The Other Card", u"More",
                                                    u"Below", u"Here"});
    pair->Stores = {{"Card", {0, 0, 0}}};
  });
  GoTo(u"Advanced", {u"Device Settings"});
  EXPECT_THAT(Rows(), ElementsAre(u"The Card", u"The Other Card"));
  Open(u"The Other Card");
  EXPECT_EQ(PageTitle(), u"The Other Card");
  Open(u"Here");
  EXPECT_FALSE(ScreenShows(u"cannot be opened"));
  EXPECT_EQ(PageTitle(), u"The Other Card");
  EXPECT_EQ(FocusedPrompt(), u"Here");
}

TEST_F(DriverPages, ASickDriverIsListedAndRepaired) {
  setup_.Scenario += "mirror.health = repair\n";
  OpenSetup();
  GoTo(u"Advanced", {u"Driver Health"});
  EXPECT_THAT(Rows(), ElementsAre(u"RAID Driver     Repair Required"));
  Press(sim::Enter);
  // One controller is healthy, yet the driver's row above asked for repair because of the other.
  EXPECT_THAT(Rows(), ElementsAre(u"RAID Controller     Healthy", u"RAID 1 Volume     Repair Required"));
  Open(u"Volume");
  EXPECT_TRUE(ScreenShows(u"in step"));
  Press(sim::Enter);
  EXPECT_EQ(FocusedPrompt(), u"RAID 1 Volume     Healthy");
  Press(ScanCode::Escape);
  // The repair has to reach the rows of both levels, the volume's and that of its driver.
  EXPECT_EQ(FocusedPrompt(), u"RAID Driver     Healthy");
}

TEST_F(DriverPages, TheMachineIsResetOnlyWithConsent) {
  setup_.Scenario += "mirror.health = reboot\n";
  OpenSetup();
  GoTo(u"Advanced", {u"Driver Health", u"RAID Driver", u"Volume"});
  // Leaving the message is a refusal, so the volume can be opened again and the reset confirmed.
  EXPECT_NE(Press(ScanCode::Escape), sim::State::Reset);
  Open(u"Volume");
  EXPECT_EQ(Press(sim::Enter), sim::State::Reset);
}

TEST_F(DriverPages, ARepairCanLeadToTheDriversForm) {
  std::optional<SickDriver> sick;
  OpenSetupAfter([&] {
    AddCard();
    // The form is set before setup opens, so that the repair has a page to lead to.
    sick.emplace().Form = card_->Hii();
  });
  GoTo(u"Advanced", {u"Driver Health", u"Driver At Handle"});
  EXPECT_EQ(Rows(u"Repair Required").size(), 1);
  Press(sim::Enter);
  EXPECT_EQ(PageTitle(), u"The Card");
  Press(ScanCode::Escape);
  EXPECT_TRUE(FocusedPrompt().ends_with(u"     Configuration Required"));

  // A state without a word, and a driver that has gone.
  sick->Health = HealthStatus{6};
  // A state without a word must leave out the gap that otherwise parts it from the name.
  EXPECT_FALSE(Must(GetControllerHealthName(0)).View().contains(u"  "));
  Must(UninstallProtocol<uefi::DriverHealth>(sick->Self, *sick));
  // The row on show still belongs to the driver that was removed, so opening it must end on the
  // list and not call into it.
  Press(sim::Enter);
  EXPECT_EQ(PageTitle(), u"Driver Health");
}

}  // namespace
}  // namespace tavrel
