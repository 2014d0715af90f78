// The whole working cache at once. Asking the user is the caller's business.
#pragma once

#include "core/variables/cache.h"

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

  // What storing one variable came to.
  void Note(VariableIndex index, Status status);
};
// Stores the variables whose working values differ from those that were read, and goes on after a failure. A
// variable that could not be stored keeps its edits.
[[nodiscard]] SaveOutcome StoreAllValues();
// The prompts of the questions whose edits are not stored, one a line, and the names of variables whose changes no
// question shows. Given pages, only the prompts of their questions.
Result<String> DescribeUnstoredChanges(std::span<const PageNumber> pages = {});

// Tells the board's drivers through their marker variable, if they have one, whether the save will lead to a reset.
void MarkResetPending(bool pending);

}  // namespace tavrel
