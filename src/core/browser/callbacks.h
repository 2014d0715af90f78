// Telling a driver about its questions, and keeping what it answers.
#pragma once

#include "core/setup_data/records.h"
#include "uefi/hii_config_access.h"

namespace tavrel {

// Gives a question the value that the user chose. When it has the callback flag its driver decides: it hears CHANGING
// while the cache still holds the old value, and CHANGED once it has agreed. Its refusal is the result.
Status ChangeQuestionValue(const ControlRecord& control, ByteSpan value);

// Calls the driver with the value that the cache holds, and keeps what it leaves there. CHANGED is sent as CHANGING
// and then CHANGED.
Status InvokeQuestionCallback(const ControlRecord& control, uefi::BrowserAction action);

// For every question with the callback flag.
void InvokeAllCallbacks(uefi::BrowserAction action);

// CHANGING with the prompt's string id, which is how an action is told that it was chosen.
Status InvokeActionCallback(const ControlRecord& control);

// CHANGED with an action code in place of the question id, and the record's address as the value.
void SendChangedCallback(HiiHandle hii, uint16_t code, const GuidListRecord& record);

// Sends the configuration string that an action may carry.
Status RouteActionConfig(const ControlRecord& control);

}  // namespace tavrel
