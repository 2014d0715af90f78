// Links that stand for a command: the mark in their condition says which.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// For a link that the user has chosen. It does nothing for an ordinary one.
void RunExitAction(const ControlRecord& link);

}  // namespace tavrel
