#include "core/forms/package_changes.h"

#include "base/scope.h"
#include "core/forms/defaults.h"
#include "core/forms/live_formset.h"
#include "core/hii/protocols.h"
#include "core/post_state.h"
#include "core/setup_data/tables.h"

namespace tavrel {
namespace {

using uefi::HiiNotifyType;

// All that happened to one package list since the last look.
struct PackageChange {
  HiiHandle Hii;
  bool IsNew = false;  // It was registered, perhaps under the handle of a list that is gone.
};

constexpr std::array WatchedChanges{HiiNotifyType::NewPack, HiiNotifyType::RemovePack, HiiNotifyType::AddPack};

constinit std::array<Handle, WatchedChanges.size()> gRegistrations{};
constinit List<PackageChange> gHiiNotifyQueue;

// Without memory the change is missed, which is safe: the pages go on showing our copy of the old forms.
Status NotePackageChange(uefi::HiiPackageType, const Guid*, const uefi::HiiPackageHeader*, HiiHandle hii,
                         HiiNotifyType type) {
  const TplScope exclusive{Tpl::Notify};
  const bool isNew = type == HiiNotifyType::NewPack;
  PackageChange* noted = FindIf(gHiiNotifyQueue, [hii](const PackageChange& change) { return change.Hii == hii; });
  if (noted == nullptr) return gHiiNotifyQueue.Append({hii, isNew});
  noted->IsNew |= isNew;
  return Status::Success;
}

List<PackageChange> TakeChanges() {
  const TplScope exclusive{Tpl::Notify};
  return std::exchange(gHiiNotifyQueue, {});
}

// Makes the pages those of the forms that the package list has now, if any.
Status UpdateFormsetPages(LiveFormset& formset) {
  auto package = LoadFormsPackage(formset.Hii);
  if (package.Error() == Status::OutOfResources) return package.Error();
  formset.Package = std::move(package).ValueOr({});
  const bool builtIn = formset.Source == PageSource::Section || formset.Source == PageSource::ParsedInstead;
  return LoadFormsetPages(formset, builtIn ? PageSource::ParsedInstead : PageSource::ParsedAsDynamic);
}

// Status::NotFound when the change is none of our concern.
Status ApplyChange(const PackageChange& change) {
  LiveFormset* known = FindLiveFormset(change.Hii);
  if (!change.IsNew) return known != nullptr ? UpdateFormsetPages(*known) : Status::NotFound;

  if (known != nullptr) {
    RemoveFormsetPages(change.Hii);
    gLiveFormsets.RemoveAt(known - gLiveFormsets.data());
  }
  if (gPostStatus == PostStatus::SetupRunning) return known != nullptr ? Status::Success : Status::NotFound;
  TRY(gLiveFormsets.Append({change.Hii}));
  return UpdateFormsetPages(gLiveFormsets.back());
}

}  // namespace

Status WatchPackageChanges() {
  for (size_t index = 0; index < WatchedChanges.size(); ++index) {
    TRY(gHiiDatabase->RegisterPackageNotify(gHiiDatabase, uefi::HiiPackageType::Forms, nullptr, NotePackageChange,
                                            WatchedChanges[index], &gRegistrations[index]));
  }
  return Status::Success;
}

void StopWatchingPackageChanges() {
  for (const Handle registration : std::exchange(gRegistrations, {})) {
    if (registration != nullptr) gHiiDatabase->UnregisterPackageNotify(gHiiDatabase, registration);
  }
  gHiiNotifyQueue.Clear();
}

bool HiiNotifyPending() { return !gHiiNotifyQueue.empty(); }

Status ProcessHiiPackNotifications() {
  FirstError result;
  bool changed = false;
  for (const PackageChange& change : TakeChanges()) {
    const size_t oldVariableCount = gVariableList.size();
    const Status status = ApplyChange(change);
    if (status == Status::NotFound) continue;
    changed = true;
    result.Note(status);
    result.Note(FinishPageChanges());
    result.Note(LoadValuesOfChangedFormset(change.Hii, oldVariableCount));
  }
  return changed ? result.Get() : Status::NotFound;
}

}  // namespace tavrel
