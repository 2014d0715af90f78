// Tavrel's graphical page for the fan settings of the Setup variable.
#pragma once

#include "uefi/types.h"

namespace tavrel {

struct FanquilProtocol {
  static constexpr Guid Id = "DAF5E4F9-5FF7-47A6-B17D-569EAEDB619F"_guid;

  // Call it from a question's callback. It returns when the user leaves the page; what was applied is then in setup's
  // working copy, to be saved like any other change.
  Status (*RunFanquilPage)();
};

}  // namespace tavrel
