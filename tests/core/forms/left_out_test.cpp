// A form set that setup cannot show is left out, and the log says why.
#include "core/forms/browser_data.h"
#include "sim/machine.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/machine_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::HasSubstr;

using LeftOut = MachineTest;

TEST_F(LeftOut, AFormSetIsNamedInTheLogWithTheReason) {
  const Guid formset = "4C8E2A19-7B35-4D60-9F1E-A2D5C7B3E084"_guid;
  const Guid formless = "6D9F3B2A-8C46-4E71-A02F-B3E6D8C4F195"_guid;
  Ifr cut = Form(1, Text(0));
  cut.Bytes.pop_back();
  const std::pair<Ifr, const char*> cases[] = {
      {FormSet(formset, VarStore(1, formset, "Data", 1)),
       "Form set 4c8e2a19-7b35-4d60-9f1e-a2d5c7b3e084 is left out: it has no form"},
      {FormSet(formset, cut), "malformed"},
      // Beside another form set of its package list, which is shown.
      {{FormSet(formset, Form(1, Text(0))), FormSet(formless, VarStore(1, formless, "Data", 1))},
       "Form set 6d9f3b2a-8c46-4e71-a02f-b3e6d8c4f195 is left out: it has no form"},
  };
  Must(StartDriver());
  for (const auto& [forms, reason] : cases) {
    FakeFormsDriver driver{forms};
    Must(LoadSetupBrowserData());
    EXPECT_THAT(sim::BoardLog(), HasSubstr(reason));
  }
}

}  // namespace
}  // namespace tavrel
