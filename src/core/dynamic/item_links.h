// Links that stand for one item of a list, and take their prompt from it.
#pragma once

#include "core/expressions/condition_target.h"

namespace tavrel {

// How many items a list of that kind has; nothing when only the mark's variable knows.
std::optional<size_t> CountLinkItems(GuidListKind kind);

// Gives the link what its item says. Without such an item the link stays as the form has it.
Status FixDynamicControlPrompt(ControlRecord& link, GuidListKind kind, size_t item);

// Names in the log the form sets that a list of that many rows leaves out.
void LogUnlistedFormsets(size_t rows);

}  // namespace tavrel
