#include "core/forms/formsets.h"

#include "base/debug.h"
#include "base/scope.h"
#include "core/browser/refresh.h"
#include "core/forms/live_formset.h"
#include "core/forms/package_changes.h"
#include "core/forms/static_pages.h"
#include "core/hii/protocols.h"
#include "core/variables/cache.h"

namespace tavrel {
namespace {

Status CollectFormHandles() {
  const auto handles =
      TRY(gSendFormSelection ? List<HiiHandle>::CopyOf(gSendFormSelection->Handles) : ListAllHiiHandles());
  for (const HiiHandle hii : handles) {
    if (FindLiveFormset(hii) != nullptr) continue;
    auto package = LoadFormsPackage(hii);
    if (package.Error() == Status::OutOfResources) return package.Error();
    if (package) {
      TRY(gLiveFormsets.Append({hii, std::move(*package)}));
    } else if (package.Error() != Status::NotFound && package.Error() != Status::InvalidParameter) {
      // A list without forms is none of ours, and malformed ones have been named already.
      DebugPrint(DebugLevel::Error, "The forms of HII handle %p are left out: %r\n", reinterpret_cast<uintptr_t>(hii),
                 package.Error());
    }
  }
  return Status::Success;
}

}  // namespace

Status ParseAllFormsets() {
  TRY(HiiLocateProtocols());
  TRY(FreeDynamicPages());
  ScopeExit undo{FreeDynamicPages};
  TRY(WatchPackageChanges());
  TRY(CollectFormHandles());
  TRY(LoadStaticPages());
  for (LiveFormset& formset : gLiveFormsets) {
    if (formset.Source == PageSource::None) TRY(LoadFormsetPages(formset, PageSource::ParsedAsDynamic));
  }
  TRY(FinishPageChanges());
  undo.Dismiss();
  return Status::Success;
}

Status FreeDynamicPages() {
  StopWatchingPackageChanges();
  ReleaseRefreshEvents();
  const Status status = InitSetupDataTables();
  gLiveFormsets.Clear();
  ReleaseKeptOpcodes();
  // The next parse may give the indexes behind the section's to other variables.
  TruncateVariableCaches(gVariableList.size());
  ReleaseVariableSnapshot();
  return status;
}

bool HasForms(HiiHandle hii) { return static_cast<bool>(ExportFormsPackage(hii)); }

}  // namespace tavrel
