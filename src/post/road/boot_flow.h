// What each boot flow makes the road do. The flow that counts is the stored one; a POST key can only ask for one.
#pragma once

#include "core/setup_data/records.h"
#include "protocols/boot_flow.h"
#include "ui/post_calls.h"

namespace tavrel {

// The flow that a key has asked for, until the road takes it; and BootFlow::HandOver while that flow runs.
inline BootFlow gBootFlow = BootFlow::Normal;

// Whether the road has a request for setup or for a flow to act on.
bool HasPostRequest();

// Drops the flow that a key asked for, so that the keys are polled again.
void ForgetKeyFlow();

using BootFlowHandler = void (*)();

void RequestHotKeyOption(uint16_t bootOption);
void RequestBoardHotKey(BootFlowHandler handler);

// The BootFlow variable.
BootFlow StoredBootFlow();
void StoreBootFlow(BootFlow flow);

// What the flow does before anything is booted.
// Status::Unsupported says that it allows only setup, Status::NotStarted that it skips the wait.
Status RunBootFlowOnSetupEntry();

// What the flow does when nothing would boot. Status::NotStarted says that it has chosen a page of setup, or wants
// another try.
Status RunBootFlowOnBoot();

}  // namespace tavrel
