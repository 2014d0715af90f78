// The board's side of Diskolva: the page, and the result of the last detection.
#pragma once

#include "refboard/forms/callbacks.h"

namespace tavrel::refboard {

// Hands the stored result to the setup driver and, in the board's ACPI table, to the operating system.
Status StartDiskolva();

Status ShowSwitchedDrives(const QuestionCall&);

// Both ask for the administrator's password, if there is one.
Status DetectDrivesNow(const QuestionCall& call);
Status DetectDrivesAtNextStart(const QuestionCall&);

}  // namespace tavrel::refboard
