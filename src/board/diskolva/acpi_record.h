#pragma once

#include "protocols/diskolva.h"

namespace tavrel {

// Updates the record in the board maker's ACPI table. Status::NotFound when there is no table with a whole one.
Status PublishDiskolvaAcpiRecord(const DiskolvaDataProtocol& data);

}  // namespace tavrel
