/*
 * Drives setup by key presses, and reads the application's own state to learn where it is: page
 * title, focused row, option list. Moves are closed loops that press a key, look again and stop at
 * the wanted text, or throw after a fixed number of steps. Setup runs in the same process as the
 * test, so its globals can be read directly between presses.
 */
#include "tests/support/setup_test.h"

#include <stdexcept>

#include "base/protocol.h"
#include "core/forms/options.h"
#include "core/hii/strings.h"
#include "core/setup_data/tables.h"
#include "core/variables/question_value.h"
#include "uefi/form_browser2.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

// Bounds each search, so that a text that isn't there ends in an exception and not in an endless
// loop.
constexpr int MostSteps = 100;

Application& RunningSetup() {
  if (gApplication == nullptr) throw std::runtime_error{"Setup is not on the screen"};
  return *gApplication;
}

const Control& FocusedRow() {
  if (RunningSetup().FocusedControl() == nullptr) throw std::runtime_error{"No row has the focus"};
  return *RunningSetup().FocusedControl();
}

[[noreturn]] void ThrowMissing(StringView text) {
  throw std::runtime_error{"Setup has no " + testing::PrintToString(std::u16string{text}) + " here"};
}

}  // namespace

SetupTest::SetupTest() { setup_.Scenario = "screen = 1024x768\n"; }

void SetupTest::OpenSetup() {
  PowerOn();
  Press(ScanCode::Delete);
  // Called for its check alone: it throws here if the key did not bring up setup.
  RunningSetup();
}

void SetupTest::ShowForms(const FakeFormsDriver& driver) {
  // SendForm returns only when the user leaves the forms, so it runs as an action of its own while
  // the test goes on. The handle is captured by value.
  sim::Start([hii = driver.Hii()] {
    auto* browser = LocateProtocol<uefi::FormBrowser2>();
    EXPECT_EQ(browser->SendForm(browser, &hii, 1, nullptr, 0, nullptr, nullptr), Status::Success);
  });
  sim::Settle();
  RunningSetup();
}

void SetupTest::GoTo(StringView tab, std::initializer_list<StringView> submenus) {
  // The title is compared before each press, so a tab that is already open takes no key.
  for (int step = 0; PageTitle() != tab; ++step) {
    if (step == MostSteps) ThrowMissing(tab);
    Press(ScanCode::Right);
  }
  for (const StringView submenu : submenus) Open(submenu);
}

void SetupTest::Focus(StringView prompt) {
  // Only an exact match stays put. For a part of a prompt the search starts over from the top, so
  // that the first row holding it wins even if a later one has the focus.
  if (FocusedPrompt() == prompt) return;
  // Not Home, which an edit line would take.
  Press({ScanCode::PageUp, ScanCode::PageUp, ScanCode::PageUp});
  for (int step = 0; !FocusedPrompt().contains(prompt); ++step) {
    if (step == MostSteps) ThrowMissing(prompt);
    Press(ScanCode::Down);
  }
}

sim::State SetupTest::Open(StringView prompt) {
  Focus(prompt);
  return Press(sim::Enter);
}

void SetupTest::Choose(StringView prompt, StringView option) {
  Focus(prompt);
  // Read while the row still has the focus and before Enter opens the list.
  const OptionList list = Must(GetQuestionOptionList(FocusedRow().Record()));
  Press(sim::Enter);
  // The list may open at any option; one press fewer than there are options reaches the first from
  // the last. Four options take three presses.
  for (size_t step = 1; step < list.Options.size(); ++step) Press(ScanCode::Up);
  for (const QuestionOption& offered : list.Options) {
    const String text = GetHiiStringSafe(list.Strings, offered.Text);
    // The first option that holds the text wins: "10" would pick "100" if that came earlier.
    if (StringView{text}.contains(option)) return void(Press(sim::Enter));
    // Options with an empty text are passed over without a key press, as the list gives them no
    // row.
    if (!text.empty()) Press(ScanCode::Down);
  }
  ThrowMissing(option);
}

// Left moves to Yes, then Enter confirms it.
sim::State SetupTest::AnswerYes() { return Press({ScanCode::Left, sim::Enter}); }

sim::State SetupTest::SaveAndReset() {
  Press(ScanCode::F10);
  return AnswerYes();
}

sim::State SetupTest::SaveAndStay() {
  GoTo(u"Exit");
  // Other rows begin with the same words.
  for (int step = 0; FocusedPrompt() != u"Save Changes"; ++step) {
    if (step == MostSteps) ThrowMissing(u"Save Changes");
    Press(ScanCode::Down);
  }
  Press(sim::Enter);
  return AnswerYes();
}

std::u16string SetupTest::PageTitle() {
  const PageRecord& page = gPageList[RunningSetup().CurrentPage];
  // Copied into a string of its own, since the view refers to a temporary that ends with this
  // statement.
  return std::u16string{StringView{GetHiiStringSafe(page.Hii, page.Title)}};
}

std::u16string SetupTest::FocusedPrompt() {
  // Checked first because FocusedRow throws when there is no focus.
  return RunningSetup().FocusedControl() != nullptr ? std::u16string{StringView{FocusedRow().Prompt()}} : u"";
}

uint64_t SetupTest::FocusedValue() { return Must(GetQuestionNumber(FocusedRow().Record())); }

// Reads the stored variable, not the working cache that FocusedValue looks at, so unsaved changes
// don't show. Throws if the value is too short for the structure.
SetupVariable SetupTest::StoredSetup() { return Must(ReadAt<SetupVariable>(sim::VariableValue(SetupVariableName), 0)); }

void SetupTest::StoreBootPicker(const std::function<void()>& also) {
  Boot([&] {
    // Has to come before StoredSetup, which needs the variable that the driver's start makes.
    Must(StartDriver());
    SetupVariable setup = StoredSetup();
    setup.BootPicker = Toggle::Enabled;
    setup.BootPickerCountdown = Toggle::Disabled;
    sim::PutVariable(SetupVariableName, BytesOf(setup));
    // Runs after the variable is stored, in the same child process, so it can build on the new
    // settings.
    also();
  });
}

}  // namespace tavrel
