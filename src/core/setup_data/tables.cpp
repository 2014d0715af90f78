#include "core/setup_data/tables.h"

#include "core/forms/question.h"
#include "core/setup_data/section.h"

namespace tavrel {
namespace {

// Conditions look questions up by id at every redraw, so they are kept sorted by form set, id and place.
struct QuestionPlace {
  uintptr_t Hii;
  QuestionId Id;
  PageNumber Page;
  uint32_t Position;

  auto operator<=>(const QuestionPlace&) const = default;
};

std::optional<List<QuestionPlace>> gQuestionIndex;

QuestionPlace PlaceOf(HiiHandle hii, QuestionId id, size_t page = 0, size_t position = 0) {
  return {reinterpret_cast<uintptr_t>(hii), id, static_cast<PageNumber>(page), static_cast<uint32_t>(position)};
}

Result<List<QuestionPlace>> BuildQuestionIndex() {
  List<QuestionPlace> index;
  for (size_t number = 0; number < gPageList.size(); ++number) {
    const PageRecord& page = gPageList[number];
    for (size_t position = 0; position < page.Controls.size(); ++position) {
      const ControlRecord& control = page.Controls[position];
      if (IsQuestion(control.Question)) TRY(index.Append(PlaceOf(page.Hii, control.Id, number, position)));
    }
  }
  std::ranges::sort(index);
  return index;
}

// The first place of that question from the wanted page on.
const QuestionPlace* FindPlace(const QuestionPlace& wanted) {
  const auto* found = std::ranges::lower_bound(*gQuestionIndex, wanted);
  return found != gQuestionIndex->end() && found->Hii == wanted.Hii && found->Id == wanted.Id ? found : nullptr;
}

template <typename Record>
Record* RecordAt(List<Record>& list, size_t index) {
  return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

Status InitSetupDataTables() {
  InvalidateQuestionIndex();
  gPageList.Truncate(0);
  gVariableList.Truncate(0);
  gPageIdList.Truncate(0);
  for (const PageHeader& page : gSetupData.Pages) TRY(gPageList.Append({page}));
  TRY(gVariableList.AppendAll(gSetupData.Variables));
  return gPageIdList.AppendAll(gSetupData.PageIds);
}

void ReleaseSetupData() {
  InvalidateQuestionIndex();
  gPageList.Clear();
  gVariableList.Clear();
  gPageIdList.Clear();
  gSetupData = {};
}

PageRecord* GetPageByNumber(size_t number) { return RecordAt(gPageList, number); }

VariableRecord* GetVariableRecord(VariableIndex index) { return RecordAt(gVariableList, index); }

const PageIdRecord* GetPageId(const PageHeader& page) { return RecordAt(gPageIdList, page.PageIdIndex); }

bool IsModalPage(size_t number) {
  const PageRecord* page = GetPageByNumber(number);
  return page != nullptr && page->Flags.Has(PageFlag::Modal);
}

Result<PageNumber> FindPageByFormset(const Guid& formset) {
  for (const PageRecord& page : gPageList) {
    const PageIdRecord* id = GetPageId(page);
    if (id != nullptr && id->Formset == formset) return page.Number;
  }
  return Status::InvalidParameter;
}

PageRecord* FindTopPage(HiiHandle hii) {
  return FindIf(gPageList, [hii](const PageRecord& page) {
    const PageRecord* parent = page.Parent != MainPage ? GetPageByNumber(page.Parent) : nullptr;
    return page.Number != MainPage && page.Hii == hii && (parent == nullptr || parent->Hii != hii);
  });
}

Result<VariableIndex> FindVariableByVarStoreId(uint32_t varStoreId, HiiHandle hii) {
  const auto* found = FindIf(gVariableList, [&](const VariableRecord& variable) {
    return variable.VarStoreId == varStoreId && (hii == nullptr || variable.Hii == hii);
  });
  if (found == nullptr) return Status::NotFound;
  return static_cast<VariableIndex>(found - gVariableList.begin());
}

Result<const ControlRecord*> FindQuestion(PageNumber pageNumber, QuestionId id) {
  const PageRecord* page = GetPageByNumber(pageNumber);
  if (page == nullptr || page->Hii == nullptr) return Status::NotFound;
  if (!gQuestionIndex) gQuestionIndex = TRY(BuildQuestionIndex());

  const QuestionPlace* place = FindPlace(PlaceOf(page->Hii, id, pageNumber));
  if (place == nullptr || place->Page != pageNumber) place = FindPlace(PlaceOf(page->Hii, id));
  if (place == nullptr) return Status::NotFound;
  return &gPageList[place->Page].Controls[place->Position];
}

void InvalidateQuestionIndex() { gQuestionIndex.reset(); }

Result<size_t> FindPageControlByQuestionId(PageNumber pageNumber, QuestionId id) {
  const PageRecord* page = GetPageByNumber(pageNumber);
  if (page == nullptr) return Status::NotFound;
  const auto* found = FindIf(
      page->Controls, [&](const ControlRecord& control) { return IsQuestion(control.Question) && control.Id == id; });
  if (found == nullptr) return Status::NotFound;
  return static_cast<size_t>(found - page->Controls.begin());
}

}  // namespace tavrel
