#pragma once

#include <functional>

#include "protocols/setup_variable.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/machine_test.h"
#include "tests/support/screen_text.h"

namespace tavrel {

using uefi::ScanCode;

// The whole machine, with the steps that a user takes in setup. Rows and tabs go by their texts:
//
//   OpenSetup();
//   GoTo(u"Advanced", {u"CPU Configuration"});
//   Choose(u"Multithreading", u"Disabled");
//   EXPECT_TRUE(ScreenShows(u"Disabled"));
//
// A step that cannot be taken throws. The screen is the small one unless the scenario says otherwise.
class SetupTest : public virtual MachineTest {
 protected:
  SetupTest();

  // Powers on, and presses Delete.
  void OpenSetup();
  // Instead: has setup show the forms of a test's own driver, on a machine that StartDriver has started.
  static void ShowForms(const FakeFormsDriver& driver);

  // From any top page to a tab, and on through submenus.
  static void GoTo(StringView tab, std::initializer_list<StringView> submenus = {});
  // Each of these takes the first row of the page whose prompt holds the text.
  static void Focus(StringView prompt);
  static sim::State Open(StringView prompt);
  // Picks an option of a one-of from its list.
  static void Choose(StringView prompt, StringView option);

  // For a box that asks Yes or No.
  static sim::State AnswerYes();
  static sim::State SaveAndReset();
  // Exit > Save Changes, after which setup goes on.
  static sim::State SaveAndStay();

  static std::u16string PageTitle();
  // Empty when no row has the focus.
  static std::u16string FocusedPrompt();
  // What the focused question holds in the working cache.
  static uint64_t FocusedValue();
  static SetupVariable StoredSetup();
  // For the next boots: the boot picker on, without its countdown. The driver starts once to make the setup variable,
  // and `also` runs then too.
  void StoreBootPicker(const std::function<void()>& also = [] {});
};

}  // namespace tavrel
