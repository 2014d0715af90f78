// One-of templates: each clone is one position of an order, and offers all the items.
#pragma once

#include "core/forms/options.h"

namespace tavrel {

struct ItemChoices {
  List<QuestionOption> Options;     // None: the template's own. The texts are strings of the template's package.
  size_t FirstOffset = 0;           // Of the first position in the question's variable.
  std::optional<size_t> Positions;  // How many there can be at most.
};

Result<ItemChoices> BuildItemChoices(const ControlRecord& question, GuidListKind kind);

}  // namespace tavrel
