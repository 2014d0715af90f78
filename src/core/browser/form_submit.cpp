#include "core/browser/form_submit.h"

#include "core/browser/all_values.h"
#include "core/forms/live_formset.h"
#include "core/forms/question.h"
#include "core/variables/cache.h"
#include "core/variables/storage.h"

namespace tavrel {
namespace {

// The bytes of one question.
struct Field {
  VariableIndex Variable;
  size_t Offset;
  size_t Width;
};

bool LeadsToPage(const ControlRecord& control) {
  return control.Type == ControlType::Submenu || control.Type == ControlType::OtherSubmenu;
}

bool IsLive(PageNumber number) { return number < gPageList.size() && gPageList[number].Hii != nullptr; }

// The pages and all that their links reach, each once, without entering `barred`.
Result<List<PageNumber>> CollectReachable(List<PageNumber> pages, PageNumber barred) {
  for (size_t next = 0; next < pages.size(); ++next) {
    for (const ControlRecord& control : gPageList[pages[next]].Controls) {
      const PageNumber to = control.Destination;
      if (LeadsToPage(control) && to != barred && IsLive(to) && std::ranges::count(pages, to) == 0)
        TRY(pages.Append(to));
    }
  }
  return pages;
}

// Of the page and those below it, sorted by variable.
Result<List<Field>> CollectFields(PageNumber first) {
  List<Field> fields;
  for (const PageNumber page : TRY(CollectPages(first))) {
    for (const ControlRecord& control : gPageList[page].Controls) {
      const size_t width = GetQuestionStorageWidth(control.Question);
      if (width != 0) TRY(fields.Append({control.Variable, GetQuestionVarOffset(control), width}));
    }
  }
  std::ranges::sort(fields, {}, &Field::Variable);
  return fields;
}

// Calls `step(variable, its fields)` for each variable of the pages.
SaveOutcome ForEachVariable(PageNumber page, StoreResult (*step)(VariableIndex, std::span<const Field>)) {
  const auto fields = CollectFields(page);
  if (!fields) return {fields.Error()};
  ForgetNotKept();
  SaveOutcome outcome;
  for (const Field* first = fields->begin(); first != fields->end();) {
    const Field* end = std::ranges::upper_bound(first, fields->end(), first->Variable, {}, &Field::Variable);
    // The language was stored when it was chosen.
    const bool pending = first->Variable < gVariableCache.size() && first->Variable != FixedVariable::Language;
    if (pending) outcome.Note(step(first->Variable, {first, end}));
    first = end;
  }
  return outcome;
}

void CopyFields(std::span<const Field> fields, MutableByteSpan to, ByteSpan from) {
  for (const Field& field : fields) {
    if (field.Offset >= std::min(to.size(), from.size())) continue;
    CopyBytes(to.subspan(field.Offset),
              from.subspan(field.Offset).first(std::min(field.Width, from.size() - field.Offset)));
  }
}

StoreResult SubmitVariable(VariableIndex index, std::span<const Field> fields) {
  if (IsOrderList(index)) return SaveOrderList(index);
  // Without the stored image there is nothing to put the page's values into, and that is a failure to store them.
  auto image = ReadSetupVariable(index);
  // The driver may have committed the page itself before it asked for this, which no older copy may undo.
  if (image && DriverMayHaveCommitted(index)) CatchUpWithStorage(index, *image);
  auto copy = Buffer::CopyOf(gVariableCache[index]);
  if (!image || !copy) return {!image ? image.Error() : copy.Error()};
  Buffer& stored = *image;
  Buffer& pending = *copy;
  CopyFields(fields, stored, pending);
  const StoreResult result = StoreSetupVariable(index, stored);
  // The write has reloaded the entry, and the driver may have changed more than it was given. Only the bytes that
  // were not submitted, which are the other pages' edits, stay as they were.
  const Buffer& reloaded = gVariableCache[index];
  for (size_t offset = 0; offset < std::min({pending.size(), stored.size(), reloaded.size()}); ++offset) {
    if (pending[offset] == stored[offset]) pending[offset] = reloaded[offset];
  }
  if (!pending.empty()) gVariableCache[index] = std::move(pending);
  return result;
}

StoreResult DiscardVariable(VariableIndex index, std::span<const Field> fields) {
  if (IsOrderList(index)) {
    RefreshCacheEntry(index);
  } else {
    const Buffer stored = TRY(ReadSetupVariableIfPresent(index));
    CopyFields(fields, gVariableCache[index], stored);
    // Those bytes are what storage holds now, which a save need not hand back.
    for (const Field& field : fields) {
      const size_t end = std::min({field.Offset + field.Width, stored.size(), gVariableCache[index].size()});
      if (field.Offset < end)
        RememberReadBytes(index, field.Offset, ByteSpan{stored}.subspan(field.Offset, end - field.Offset));
    }
  }
  return {};
}

}  // namespace

Result<List<PageNumber>> CollectPages(PageNumber first) {
  if (!IsLive(first)) return Status::NotFound;
  // What the menu reaches without passing this page is not below it, though the page may link there too, up its
  // own way or across. The way up counts as well, and so does every driver's first page, which is linked from the
  // list of drivers' forms alone, a list that holds no link of its own.
  List<PageNumber> roots;
  for (const PageRecord& page : gPageList) {
    const bool top = page.Parent == MainPage || IsListedFormset(page);
    if (page.Number != first && IsLive(page.Number) && top) TRY(roots.Append(page.Number));
  }
  for (PageNumber above = gPageList[first].Parent; above != MainPage && IsLive(above) && above != first;
       above = gPageList[above].Parent) {
    if (std::ranges::count(roots, above) != 0) break;
    TRY(roots.Append(above));
  }
  const List<PageNumber> elsewhere = TRY(CollectReachable(std::move(roots), first));
  List<PageNumber> pages;
  for (const PageNumber page : TRY(CollectReachable(TRY(List<PageNumber>::CopyOf({&first, 1})), NoPage))) {
    if (std::ranges::count(elsewhere, page) == 0) TRY(pages.Append(page));
  }
  return pages;
}

SaveOutcome SubmitPageValues(PageNumber page) { return ForEachVariable(page, SubmitVariable); }

Status CopyPageValuesToCache(PageNumber page) { return ForEachVariable(page, DiscardVariable).Error; }

}  // namespace tavrel
