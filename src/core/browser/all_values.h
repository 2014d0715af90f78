// The whole working cache at once. Asking the user is the caller's business.
#pragma once

#include "core/variables/cache.h"
#include "core/variables/storage.h"

namespace tavrel {

// A change of the language is stored at once, so a run that keeps nothing has to write the old one back.
void RestoreEntryLanguage();

// Back to what storage holds, and to the language with which setup was entered.
void ReloadAllValues();

// Every question takes its default, but for the language, the passwords and the like.
void LoadDefaults(const VariableCache& defaults);

// After the cache was filled from elsewhere: each callback question that has a default counts as changed. The values
// belong together, so the drivers cannot write to the working copies meanwhile.
void AnnounceAllValues();

struct SaveOutcome {
  Status Error = Status::Success;  // The first failure.
  bool StoredSome = false;         // Something reached storage, whatever failed besides.
  bool Dropped = false;            // A store took edits and kept its old values, which the page shows now.

  // What storing one variable came to.
  void Note(const StoreResult& result);
};
// Stores the variables whose working values differ from those that were read, and goes on after a failure. A
// variable that could not be stored keeps its edits, as does one that is held back (by variable index).
[[nodiscard]] SaveOutcome StoreAllValues(std::span<const bool> heldBack = {});
// Whether a save would store something for the form set: edits of its questions, or of a variable that it declared.
bool FormsetHoldsEdits(HiiHandle hii);
// Marks, by variable index, what the form set's questions store into and what it declared.
Status MarkFormsetVariables(HiiHandle hii, List<bool>& marks);
// Of the variables, by index, those marked or those not marked; every one without marks.
struct VariableChoice {
  std::span<const bool> Marks;
  bool Marked = true;

  bool Holds(VariableIndex index) const { return Marks.empty() || (index < Marks.size() && Marks[index]) == Marked; }
};
// The prompts of the questions whose edits are not stored, or were not kept by the last save, one a line, and the
// names of variables whose changes no question shows. A line of another maker's form set begins with the form set's
// name. Given pages, only the prompts of their questions; given a choice, only what its variables hold.
Result<String> DescribeUnstoredChanges(std::span<const PageNumber> pages = {}, VariableChoice variables = {});

// Tells the board's drivers through their marker variable, if they have one, whether the save will lead to a reset.
void MarkResetPending(bool pending);

}  // namespace tavrel
