#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

enum class HealthStatus : uint32_t {
  Healthy,
  RepairRequired,
  ConfigurationRequired,
  Failed,
  ReconnectRequired,
  RebootRequired,
};

struct HealthMessage {
  HiiHandle Hii;  // Null ends a list.
  StringId Text;
  uint64_t Code;
};
static_assert(sizeof(HealthMessage) == 24);

struct DriverHealth {
  static constexpr Guid Id = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;

  using RepairNotify = Status (*)(size_t value, size_t limit);

  // Without a controller, the status of all of them together. `messages` and `form` may be null; the caller frees the
  // list.
  Status (*GetHealthStatus)(DriverHealth* self, Handle controller, Handle child, HealthStatus* status,
                            HealthMessage** messages, HiiHandle* form);
  Status (*Repair)(DriverHealth* self, Handle controller, Handle child, RepairNotify notify);
};

}  // namespace tavrel::uefi
