#pragma once

#include <list>

#include "core/forms/browser_data.h"
#include "core/forms/formsets.h"
#include "core/forms/question.h"
#include "core/variables/cache.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/minimal_setup_data.h"
#include "tests/support/services_test.h"

namespace tavrel {

inline constexpr Guid FormsetA = "AAAAAAAA-1111-4222-8333-444455556666"_guid;
inline constexpr Guid FormsetB = "BBBBBBBB-1111-4222-8333-444455556666"_guid;
inline constexpr Guid StoreVendor = "DDDDDDDD-1111-4222-8333-444455556666"_guid;

class FormsTest : public ServicesTest {
 protected:
  FormsTest() { AllowResidentState(); }

  FakeFormsDriver& Publish(const vfr::Ifr& forms, const std::vector<std::u16string>& strings = {}) {
    return drivers_.emplace_back(forms, strings);
  }

  // Form set A, with the 64-byte store "Data" and one form.
  static vfr::Ifr OneForm(const vfr::Ifr& contents) {
    return vfr::FormSet(FormsetA, {vfr::VarStore(1, StoreVendor, "Data", 64), vfr::Form(1, contents)});
  }
  const List<PageControl>& ParseOneForm(const vfr::Ifr& contents) {
    Publish(OneForm(contents));
    Must(ParseAllFormsets());
    return gPageList[1].Controls;
  }

  // Loads form set A as setup would, with the store "Data" holding those bytes. Its first form is page 1.
  FakeFormsDriver& LoadForms(const Bytes& stored, const vfr::Ifr& forms,
                             const std::vector<std::u16string>& strings = {}) {
    auto& driver =
        Publish(vfr::FormSet(FormsetA, {vfr::VarStore(1, StoreVendor, "Data", stored.size()), forms}), strings);
    driver.Stores["Data"] = stored;
    Must(LoadSetupBrowserData());
    driver.Calls.clear();
    driver.Requests.clear();
    return driver;
  }
  static const ControlRecord& QuestionOf(QuestionId id) { return *Must(FindQuestion(1, id)); }
  static VariableIndex DataIndex() { return Must(FindVariableByVarStoreId(1, gPageList[1].Hii)); }
  static Bytes WorkingData() { return ToBytes(gVariableCache[DataIndex()]); }

 private:
  std::list<FakeFormsDriver> drivers_;
  MinimalSetupData setupData_;
};

// One member of each record.
template <typename Records, typename Projection>
auto Column(const Records& records, Projection member) {
  std::vector<std::decay_t<std::invoke_result_t<Projection, decltype(*records.begin())>>> column;
  for (const auto& record : records) column.push_back(std::invoke(member, record));
  return column;
}

}  // namespace tavrel
