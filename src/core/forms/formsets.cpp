#include "core/forms/formsets.h"

#include "base/debug.h"
#include "base/scope.h"
#include "core/browser/refresh.h"
#include "core/forms/form_parser.h"
#include "core/forms/live_formset.h"
#include "core/forms/package_changes.h"
#include "core/forms/static_pages.h"
#include "core/hii/protocols.h"
#include "core/variables/cache.h"

namespace tavrel {
namespace {

// The length at which a REF names a form set.
constexpr size_t RefLengthWithFormset = offsetof(ifr::Ref, DevicePath);

Status AddLiveFormset(HiiHandle hii) {
  if (FindLiveFormset(hii) != nullptr) return Status::Success;
  auto package = LoadFormsPackage(hii);
  if (package.Error() == Status::OutOfResources) return package.Error();
  if (package) return gLiveFormsets.Append({hii, std::move(*package)});
  // A list without forms is none of ours, and malformed ones have been named already.
  if (package.Error() != Status::NotFound && package.Error() != Status::InvalidParameter) {
    DebugPrint(DebugLevel::Error, "The forms of HII handle %p are left out: %r\n", reinterpret_cast<uintptr_t>(hii),
               package.Error());
  }
  return Status::Success;
}

bool IsLive(const Guid& formset) {
  return FindIf(gLiveFormsets,
                [&](const LiveFormset& it) { return static_cast<bool>(FindFormset(it.Package.Formset, formset)); });
}

// Those that the package's links lead to, and that are not loaded yet.
Result<List<Guid>> MissingLinkTargets(const FormsPackage& package) {
  List<Guid> missing;
  Status status = Status::Success;
  ForEachFormset(package.Formset, [&](Opcode formset) {
    for (const Opcode opcode : formset.Scope()) {
      if (!opcode.Is(ifr::Op::Ref) || opcode.Length() < RefLengthWithFormset) continue;
      const Guid target = opcode.As<ifr::Ref>().FormSetId;
      if (target != Guid{} && !IsLive(target) && std::ranges::count(missing, target) == 0 && !IsError(status))
        status = missing.Append(target);
    }
  });
  if (IsError(status)) return status;
  return missing;
}

bool HoldsFormset(HiiHandle hii, const Guid& wanted) {
  const auto bytes = ExportFormsPackage(hii);
  const auto first = bytes ? ValidateOpcodes(ByteSpan{*bytes}.subspan(sizeof(uefi::HiiPackageHeader)))
                           : Result<Opcode>{Status::NotFound};
  return first && FindFormset(*first, wanted);
}

// A form set that SendForm was given can link to one of another package list, as a front page links to the pages of
// the devices. Those are loaded too, and what they link to in turn, so that such a link leads where it says. Setup's
// own form sets are not: their pages would stand as tabs beside the chosen ones.
Status CollectLinkedFormsets() {
  const auto all = TRY(ListAllHiiHandles());
  for (size_t index = 0; index < gLiveFormsets.size(); ++index) {
    for (const Guid& wanted : TRY(MissingLinkTargets(gLiveFormsets[index].Package))) {
      if (IsBuiltInFormset(wanted)) continue;
      const HiiHandle* owner = FindIf(all, [&](HiiHandle hii) { return HoldsFormset(hii, wanted); });
      if (owner != nullptr) TRY(AddLiveFormset(*owner));
    }
  }
  return Status::Success;
}

Status CollectFormHandles() {
  const auto handles =
      TRY(gSendFormSelection ? List<HiiHandle>::CopyOf(gSendFormSelection->Handles) : ListAllHiiHandles());
  for (const HiiHandle hii : handles) TRY(AddLiveFormset(hii));
  return gSendFormSelection ? CollectLinkedFormsets() : Status::Success;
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
