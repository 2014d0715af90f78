// The board maker's own ACPI table, which the setup driver reaches through the ACPI support protocol.
#pragma once

#include "protocols/diskolva.h"

namespace tavrel::refboard {

Status PublishBoardTable(const DiskolvaAcpiRecord& diskolva);

}  // namespace tavrel::refboard
