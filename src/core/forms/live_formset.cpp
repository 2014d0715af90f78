#include "core/forms/live_formset.h"

#include "base/debug.h"
#include "core/browser/refresh.h"
#include "core/forms/form_parser.h"
#include "core/forms/links.h"
#include "core/forms/main_page.h"
#include "core/variables/cache.h"

namespace tavrel {
namespace {

constexpr VariableName DynamicPageCountVariable{u"DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"_guid};

void Vacate(PageRecord& page) {
  page.Hii = nullptr;
  page.Controls.Clear();
}

// Vacates the page that a newly parsed one can replace, and gives its number.
std::optional<PageNumber> ReplaceReparsedPage(const PageRecord& parsed) {
  PageRecord* old =
      FindIf(gPageList, [&](const PageRecord& page) { return page.Hii == parsed.Hii && page.Form == parsed.Form; });
  if (old == nullptr || old->Controls.size() != parsed.Controls.size()) return std::nullopt;
  Vacate(*old);
  return old->Number;
}

Status PlacePages(HiiHandle hii, List<PageRecord> pages) {
  // A top page that hangs below a list of other drivers' forms stays there.
  const PageRecord* oldTop = FindTopPage(hii);
  const PageNumber above = oldTop != nullptr ? oldTop->Parent : MainPage;
  const size_t firstNew = gPageList.size();
  List<PageNumber> numbers;
  size_t pageCount = firstNew;
  for (const PageRecord& page : pages) {
    const auto reused = ReplaceReparsedPage(page);
    TRY(numbers.Append(reused ? *reused : pageCount++));
  }
  RemoveFormsetPages(hii);
  TRY(gPageList.Resize(pageCount));

  for (PageRecord& page : pages) {
    RenumberPage(page, [&](PageNumber number) { return number >= firstNew ? numbers[number - firstNew] : number; });
    gPageList[page.Number] = std::move(page);
  }
  for (const PageNumber number : numbers) {
    TRY(RegisterRefreshEvents(gPageList[number]));
    if (gPageList[number].Parent != MainPage) continue;
    TRY(AddFormsetEntry(gPageList[number]));
    gPageList[number].Parent = above;
  }
  return Status::Success;
}

Status GrowCaches() {
  for (VariableCache* cache : {&gVariableCache, &gStdDefaultCache, &gMfgDefaultCache}) {
    if (!cache->empty()) TRY(cache->Resize(gVariableList.size()));
  }
  return Status::Success;
}

// Setup works without the variable, only short of its list of other drivers' forms. It counts what the list shows,
// one row a form set, however the package lists group them.
void PublishDynamicPageCount() {
  const uint64_t count = std::ranges::count_if(gPageList, IsListedFormset);
  SetVariable(DynamicPageCountVariable, uefi::VariableAttribute::BootService, BytesOf(count));
  RefreshCacheEntry(FixedVariable::DynamicPageCount);
}

}  // namespace

Status LoadFormsetPages(LiveFormset& formset, PageSource source) {
  auto pages = ParseFormsPackage(formset.Hii, formset.Package.Formset, formset.Unstored);
  const Guid& id = formset.Package.Identity.Formset;
  // The first form of each form set stands at the top.
  formset.Formsets = pages ? std::ranges::count(*pages, MainPage, &PageRecord::Parent) : 0;
  const Status status = pages ? PlacePages(formset.Hii, std::move(*pages)) : pages.Error();
  if (IsError(status)) {
    DebugPrint(DebugLevel::Error, "Form set %g is left out: %r\n", id, status);
    RemoveFormsetPages(formset.Hii);
    formset.Package = {};
    formset.Formsets = 0;
  }
  formset.Source = formset.Package.Formset ? source : PageSource::None;
  return status == Status::OutOfResources ? status : Status::Success;
}

void RemoveFormsetPages(HiiHandle hii) {
  UnregisterRefreshEvents(hii);
  RemoveMainPageEntries(hii);
  for (PageRecord& page : gPageList) {
    if (page.Hii == hii) Vacate(page);
  }
  InvalidateQuestionIndex();
}

Status RegisterRefreshEvents(const PageRecord& page) {
  for (const ControlRecord& control : page.Controls) {
    if (!control.Flags.Has(ControlFlag::RefreshOnEvent)) continue;
    const Opcode group = control.Question.FindInScope(ifr::Op::RefreshId);
    if (group) TRY(RegisterRefreshEvent(control, group.As<ifr::WithGuid>().Id));
  }
  return Status::Success;
}

Status FinishPageChanges() {
  InvalidateQuestionIndex();
  ResolveRefTargets();
  TRY(GrowCaches());
  PublishDynamicPageCount();
  return Status::Success;
}

}  // namespace tavrel
