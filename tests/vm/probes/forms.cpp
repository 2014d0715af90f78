// Loads all the forms that the firmware has, evaluates their conditions, and reports on each package list with forms.
#include "core/expressions/conditions.h"
#include "core/forms/browser_data.h"
#include "core/forms/live_formset.h"
#include "core/forms/options.h"
#include "core/forms/package_changes.h"
#include "core/hii/protocols.h"
#include "core/variables/cache.h"
#include "core/variables/storage.h"
#include "tests/vm/probe.h"

namespace tavrel {
namespace {

// As the database counts them, which knows nothing of our validator.
Result<size_t> CountFormsPackages() {
  const auto list = [](size_t* size, HiiHandle* handles) {
    return gHiiDatabase->ListPackageLists(gHiiDatabase, uefi::HiiPackageType::Forms, nullptr, size, handles);
  };
  return TRY(FetchSized<HiiHandle>(list)).size();
}

Status ReportFormset(const LiveFormset& formset) {
  size_t pages = 0, controls = 0, hidden = 0;
  for (const PageRecord& page : gPageList) {
    if (page.Hii != formset.Hii) continue;
    ++pages;
    for (const ControlRecord& control : page.Controls) {
      ++controls;
      hidden += EvaluateControlCondition(control) == ConditionResult::Hidden;
      TRY(GetQuestionOptionList(control));
    }
  }
  Report("formset %g %a forms %d pages %d controls %d hidden %d", formset.Package.Identity.Formset,
         formset.Source == PageSource::Section ? "static" : "parsed", formset.Package.Forms.size(), pages, controls,
         hidden);
  return Status::Success;
}

void ReportDriverStores() {
  for (VariableIndex index = FixedVariable::Count; index < gVariableList.size(); ++index) {
    const VariableRecord& variable = gVariableList[index];
    if (variable.Hii == nullptr || variable.Flags.Has(VariableFlag::CacheOnly)) continue;
    Report("store %s size %d loaded %d %r", FieldText(variable.Name), variable.Size, gVariableCache[index].size(),
           ReadSetupVariable(index).Error());
  }
}

}  // namespace

Status RunProbe() {
  TRY(LoadSetupBrowserData());
  // Drivers rebuild their forms when they are opened.
  if (HiiNotifyPending()) Report("updated: %r", ProcessHiiPackNotifications());
  Report("packages %d", TRY(CountFormsPackages()));
  for (const LiveFormset& formset : gLiveFormsets) TRY(ReportFormset(formset));
  ReportDriverStores();
  return Status::Success;
}

}  // namespace tavrel
