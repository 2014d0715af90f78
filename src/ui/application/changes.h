// What the user can do with all the changes at once: save them, discard them, or replace them with the defaults.
#pragma once

#include "core/browser/setup_calls.h"
#include "core/variables/cache.h"
#include "resources/string_ids.h"
#include "ui/popups/show_message.h"

namespace tavrel {

inline constexpr MessageBoxRecord DiscardBox{Str::DiscardTitle, Str::DiscardQuestion};
inline constexpr MessageBoxRecord LoadDefaultsBox{Str::LoadDefaultsTitle, Str::LoadDefaultsQuestion};

// Whether a check of the page fires. If so, the user has been shown its message.
bool CheckInconsistentIf(PageNumber page);

void DiscardChanges();
// Takes the page and those below it back to what is stored, and the rest of setup keeps its edits. Where storage
// cannot be read for that, every edit is given up, so that the page can always be left.
void DiscardPageChanges(PageNumber page);
// Asks first.
void LoadDefaultsHandler(const VariableCache& defaults, const MessageBoxRecord& question);
// F9 and the Exit page's choice: LoadDefaultsHook, during which what changes counts as the defaults'.
void RequestDefaults(const VariableCache& defaults, const MessageBoxRecord& question);
// Whether everything was stored. Otherwise the user has been told why not, and the edits are still there.
[[nodiscard]] bool SaveAllChanges();

// Like SaveAndExit, but setup ends with a reset whatever was changed.
[[nodiscard]] bool SaveChangesAndExit();

}  // namespace tavrel
