// The page that edits the schedule of internet access. Tavrel installs this before the first interactive screen.
#pragma once

#include "protocols/guardel_schedule.h"

namespace tavrel {

struct GuardelProtocol {
  static constexpr Guid Id = "F06171D7-0940-4243-8B8F-D1FD98E5B04A"_guid;

  // To be called from a question's callback. Status::Unsupported on a screen that the page has no layout for.
  Status (*ShowPage)(void* unused);
};

}  // namespace tavrel
