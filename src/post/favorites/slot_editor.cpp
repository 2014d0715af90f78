#include "base/format.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/hii/strings.h"
#include "post/favorites/candidates.h"
#include "post/favorites/favorites.h"
#include "resources/string_ids.h"
#include "ui/popups/popup_entry.h"
#include "ui/popups/selection_popup.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr size_t LongestTypedName = 16;

// In the order of the menu.
enum class SlotCommand : size_t { SetAsDefault, Delete, Rename };
constexpr StringId SlotCommandTexts[] = {Str::SetAsDefault, Str::DeleteBootFavorite, Str::RenameBootFavorite};

Result<size_t> Ask(StringId title, List<String> choices) {
  const auto popup = TRY(Make<SelectionPopup>(ProgramString(title), std::move(choices)));
  TRY(RunModal(*popup));
  if (!popup->Choice()) return Status::Aborted;
  return *popup->Choice();
}

Status AskForName(BootFavoriteName& name, StringView proposal) {
  const Secret typed = TRY(PopupEntryString(Str::EnterBootDeviceName, LongestTypedName, EntryKind::Plain, proposal));
  SetFieldText(name, typed.Text());
  return Status::Success;
}

// The board that calls us has no way to tell the user.
Status Store(size_t slot, const BootFavoriteSlotRecord& record) {
  const Status status = WriteBootFavorite(slot, record);
  if (IsError(status)) {
    std::ignore = ShowOutcomeBox(ProgramString(Str::Error), Format(ProgramString(Str::SaveFailed), status).ValueOr({}));
  }
  return status;
}

Status ClearOtherDefaultFavorites(size_t defaultSlot) {
  for (size_t slot = 0; slot < BootFavoritesProtocol::SlotCount; ++slot) {
    auto record = ReadBootFavorite(slot);
    if (slot != defaultSlot && record && std::exchange(record->IsDefault, false)) TRY(Store(slot, *record));
  }
  return Status::Success;
}

Status EditBootFavoriteSlot(size_t slot) {
  List<String> texts;
  for (const StringId text : SlotCommandTexts) TRY(texts.Append(ProgramString(text)));
  const SlotCommand command{TRY(Ask(Str::BootManagerTitle, std::move(texts)))};

  auto record = TRY(ReadBootFavorite(slot));
  switch (command) {
    case SlotCommand::SetAsDefault: record.IsDefault = true; break;
    case SlotCommand::Delete: record.Name = {}; break;
    case SlotCommand::Rename: TRY(AskForName(record.Name, FieldText(record.Name).substr(0, LongestTypedName))); break;
  }
  TRY(Store(slot, record));
  return command == SlotCommand::SetAsDefault ? ClearOtherDefaultFavorites(slot) : Status::Success;
}

Result<List<BootCandidate>> ListFreeCandidates(const FilledSlots& filled) {
  auto candidates = TRY(ListBootCandidates());
  candidates.RemoveIf([&](const BootCandidate& candidate) {
    return candidate.Kind == BootDeviceKind::Unknown || candidate.IsHidden ||
           std::ranges::count(filled.Candidates, candidate.Index) != 0;
  });
  return candidates;
}

Status AssignBootFavorite(size_t slot, const FilledSlots& filled) {
  const auto candidates = TRY(ListFreeCandidates(filled));
  if (candidates.empty()) return RunMessageBox({Str::BootManagerTitle, Str::NoMoreBootDevices}).Error();
  List<String> names;
  for (const BootCandidate& candidate : candidates) TRY(names.Append(TRY(String::From(candidate.Description))));
  const BootCandidate& chosen = candidates[TRY(Ask(Str::SelectBootFavorite, std::move(names)))];

  // The slot may still be stored for a device that is missing. If it was the default, it stays so.
  auto record = ReadBootFavorite(slot).ValueOr({});
  record.Kind = chosen.Kind;
  record.Device = TRY(Buffer::CopyOf(chosen.Device));
  TRY(record.Device.AppendAll(chosen.Arguments));
  record.HasArguments = !chosen.IsLegacy;
  // Only the proposal is in the language of the moment: what the user keeps is a name, and stays as it was typed.
  TRY(AskForName(record.Name, TRY(Format(ProgramString(Str::SuggestedBootDeviceName), slot + 1))));
  return Store(slot, record);
}

}  // namespace

Status SelectBootFavorite(uint8_t slot) {
  BootFavoritesProtocol& table = *TRY(RequireProtocol<BootFavoritesProtocol>());
  if (slot >= table.Slots.size()) return Status::InvalidParameter;
  // Options may have come or gone since the table was filled. Afterwards it shows what was really stored.
  const FilledSlots filled = FillBootFavoriteTable(table);
  const ScopeExit refill{[&table] { FillBootFavoriteTable(table); }};
  return filled.Candidates[slot] ? EditBootFavoriteSlot(slot) : AssignBootFavorite(slot, filled);
}

}  // namespace tavrel
