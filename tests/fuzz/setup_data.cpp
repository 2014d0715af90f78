// The input is a setup data section, which is then bound to one small live form set.
#include <cstdlib>

#include "core/browser/form_submit.h"
#include "core/expressions/condition_target.h"
#include "core/expressions/conditions.h"
#include "core/forms/browser_data.h"
#include "core/setup_data/section.h"
#include "core/setup_data/tables.h"
#include "sim/services.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/minimal_setup_data.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

using namespace vfr;

// The seed is built for these forms.
Ifr LiveForms() {
  const Ifr check = InconsistentIf(0, {Op(ifr::Op::This), Op(ifr::Op::ToBoolean)});
  return FormSet({},
                 {VarStore(1, {}, "Data", 8),
                  Form(1, {Checkbox({.Id = 1, .Flags = Callback}).With(check), SuppressIf({EqIdVal(1, 1), Ref(2)})}),
                  Form(2, StringField({.Id = 2, .Offset = 2}, 0, 3))});
}

// A page number read from the section is used as an index, so it must lie within the page list or
// be NoPage. The other calls have no result to check here: they only have to survive whatever the
// records hold.
void UseEveryRecord() {
  for (size_t number = 0; number < gPageList.size(); ++number) {
    for (const ControlRecord& control : gPageList[number].Controls) {
      if (control.Destination != NoPage && control.Destination >= gPageList.size()) std::abort();
      EvaluateControlCondition(control);
      FindConditionTarget(control);
    }
    CopyPageValuesToCache(number);
  }
}

void Run(ByteSpan input) {
  auto parsed = ParseSetupData(input);
  if (!parsed) return;
  FakeFormsDriver driver{LiveForms()};
  // Eight bytes, as the form set declares for this store. As all are 1, question 1 starts as 1,
  // which meets the condition that suppresses the reference to form 2.
  driver.Stores["Data"] = Bytes(8, 1);
  const MinimalSetupData cleanUp;
  gSetupData = std::move(*parsed);
  // A section that parsed must give tables, so a failure here is an error; loading the browser
  // data may still be refused, and then no record is visited.
  Must(InitSetupDataTables());
  if (!IsError(LoadSetupBrowserData())) UseEveryRecord();
}

}  // namespace
}  // namespace tavrel

// The fuzzer calls this once, ahead of the first input, so all inputs share the started services.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavrel::sim::StartServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrel::Run({data, size});
  return 0;
}
