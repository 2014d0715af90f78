#include "core/dynamic/favorites.h"

#include "base/event.h"
#include "base/protocol.h"
#include "core/forms/formsets.h"
#include "core/setup_data/tables.h"
#include "core/setup_run.h"
#include "protocols/board_variables.h"
#include "protocols/setup_favorites.h"

namespace tavrel {
namespace {

// The indexes of the marked ones, in increasing order.
constexpr VariableName SetupFavoriteVariable{u"SetupFavorite", BoardVendorVariableGuid};

constinit List<FavoriteEntry> gFavoriteTable;
constinit List<bool> gFavoriteMarks;  // By favorite index.
constinit Event gTableArrival;

Status ReadSetupFavorites() {
  const auto* board = TRY(RequireProtocol<SetupFavoriteProtocol>());
  auto table = TRY(List<FavoriteEntry>::CopyOf({board->Entries, board->Entries != nullptr ? board->Count : 0}));
  if (table.empty()) return Status::NotFound;
  auto marks = TRY(List<bool>::WithSize(std::ranges::max(table, {}, &FavoriteEntry::Index).Index + 1));

  // Any other failure must not pass for a missing variable, or the next save would drop the marks.
  if (const auto stored = GetVariableAlloc(SetupFavoriteVariable); stored.Error() != Status::NotFound) {
    TRY(stored.Error());
    for (ByteReader in{*stored}; const auto index = in.U16();) {
      if (*index < marks.size()) marks[*index] = true;
    }
  }
  gFavoriteTable = std::move(table);
  gFavoriteMarks = std::move(marks);
  return Status::Success;
}

// The keys are string ids of the board's own forms, and mean nothing in another driver's.
bool IsBoardQuestion(const ControlRecord& question) {
  const PageRecord* page = GetPageByNumber(FavoritesPage);
  return !gSendFormSelection && page != nullptr && question.Hii == page->Hii;
}

bool* FindMark(const ControlRecord& question) {
  if (question.Prompt == 0 || !question.Question || !IsBoardQuestion(question)) return nullptr;
  const auto* entry = FindIf(gFavoriteTable, [&](const FavoriteEntry& entry) { return entry.Key == question.Prompt; });
  return entry != nullptr ? &gFavoriteMarks[entry->Index] : nullptr;
}

}  // namespace

Status LoadSetupFavorites() {
  if (LocateProtocol<SetupFavoriteProtocol>() != nullptr) return ReadSetupFavorites();
  gTableArrival = TRY(Event::OnProtocol(SetupFavoriteProtocol::Id, [](EventHandle, void*) { ReadSetupFavorites(); }));
  return Status::Success;
}

Status SaveSetupFavorites() {
  if (gFavoriteMarks.empty()) return Status::Success;
  List<uint16_t> marked;
  for (size_t index = 0; index < gFavoriteMarks.size(); ++index) {
    if (gFavoriteMarks[index]) TRY(marked.Append(index));
  }
  // Every save calls this, and most leave the marks as they were.
  if (const auto stored = GetVariableAlloc(SetupFavoriteVariable); stored && SameBytes(*stored, BytesOfAll(marked)))
    return Status::Success;
  return SetVariable(SetupFavoriteVariable, uefi::VariableAttribute::Persistent, BytesOfAll(marked));
}

std::optional<bool> IsFavorite(const ControlRecord& question) {
  const bool* mark = FindMark(question);
  return mark != nullptr ? std::optional{*mark} : std::nullopt;
}

std::optional<bool> ToggleFavorite(const ControlRecord& question) {
  if (bool* mark = FindMark(question)) *mark = !*mark;
  return IsFavorite(question);
}

ConditionResult FavoriteFilterItem(ConditionResult result, const ControlRecord& control) {
  const bool filtering = gSetupRun != nullptr && gSetupRun->CurrentPage == FavoritesPage;
  return filtering && IsFavorite(control) == false ? ConditionResult::Hidden : result;
}

}  // namespace tavrel
