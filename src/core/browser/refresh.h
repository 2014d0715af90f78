// Questions whose values change behind our back: they are read again at an interval, or when their driver says so.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

Status RefreshControlValue(const ControlRecord& control);

// Listens to the event group that the question's REFRESH_ID names.
Status RegisterRefreshEvent(const ControlRecord& control, const Guid& group);
// Stops listening for one form set's questions, or for all.
void UnregisterRefreshEvents(HiiHandle hii);
void ReleaseRefreshEvents();

// Refreshes the questions whose group was signalled, and tells whether one of them is on the given page.
// The setup loop calls it between actions, so that a refresh never cuts into a change.
bool RunPendingRefreshes(PageNumber shownPage);

}  // namespace tavrel
