// The time that a question takes to load and to evaluate among 8,000, over that among 500. Linear work gives 1.
#include "base/scope.h"
#include "bench/ratio.h"
#include "core/expressions/conditions.h"
#include "core/forms/browser_data.h"
#include "core/forms/formsets.h"
#include "core/setup_data/tables.h"
#include "sim/services.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/minimal_setup_data.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

using namespace vfr;

constexpr uint16_t Many = 8000;
constexpr uint16_t Few = 500;
constexpr uint16_t QuestionsPerForm = 25;
constexpr Guid Vendor = "6C1F0A93-27B4-4D5E-8A70-3E9B5D2C4F18"_guid;

// Each question has options and a default, and a condition on a question of a distant form. Each form links to the
// next.
Ifr MakeForms(uint16_t count) {
  Ifr forms = VarStore(1, Vendor, "Data", count);
  for (uint16_t first = 0, formId = 1; first < count; first += QuestionsPerForm, ++formId) {
    Ifr contents = Ref(formId + 1);
    for (uint16_t offset = first; offset < first + QuestionsPerForm; ++offset) {
      const Question question{.Id = static_cast<uint16_t>(offset + 1), .Offset = offset};
      contents +=
          SuppressIf({EqIdVal(count - offset, 1), OneOf(question, {Option(2, 0), Option(3, 1), Default(0, 1)})});
    }
    forms += Form(formId, contents);
  }
  return FormSet(Vendor, forms);
}

class Workload {
 public:
  explicit Workload(uint16_t count) : driver_{MakeForms(count)} { driver_.Stores["Data"] = Bytes(count); }

  void LoadAndEvaluate() const {
    const HiiHandle handles[] = {driver_.Hii()};
    const ScopedValue onlyOurs{gSendFormSelection, FormSelection{handles}};
    Must(LoadSetupBrowserData());
    for (const PageRecord& page : gPageList) {
      for (const ControlRecord& control : page.Controls) benchmark::DoNotOptimize(EvaluateControlCondition(control));
    }
  }

 private:
  FakeFormsDriver driver_;
};

}  // namespace
}  // namespace tavrel

int main() {
  using namespace tavrel;
  sim::StartServices();
  const Workload many{Many}, few{Few};
  const MinimalSetupData setupData;
  const auto asManyInSmallSets = [&] {
    for (int round = 0; round < Many / Few; ++round) few.LoadAndEvaluate();
  };
  PrintRatio("parse_scaling", [&] { many.LoadAndEvaluate(); }, asManyInSmallSets);
}
