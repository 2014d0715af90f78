#pragma once

#include "ui/controls/control.h"

namespace tavrel {

// The control that shows a record. Status::Unsupported for records that have none.
Result<Owned<Control>> CreateControl(const ControlRecord& record);

}  // namespace tavrel
