// The board's own way to boot. It is needed only by a board that asks for BootFlow::HandOver.
#pragma once

#include "uefi/types.h"

namespace tavrel {

struct LaunchServiceProtocol {
  static constexpr Guid Id = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  // BootCurrent names the option meanwhile. What it returns, RunPostToBootFlow returns.
  Status (*Launch)();
};

}  // namespace tavrel
