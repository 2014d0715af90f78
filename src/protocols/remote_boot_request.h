#pragma once

#include "uefi/types.h"

namespace tavrel {

// What a remote console has asked of this boot. No member takes the interface as an argument.
struct RemoteBootRequestProtocol {
  static constexpr Guid Id = "D54F49F6-0DD4-4276-B09C-DFE1FD8085F0"_guid;

  std::array<void*, 3> Reserved0;
  // Either of these two has RunBootAction called before the boot attempts.
  bool (*WantsBootAction)();
  bool (*WantsBootManager)();
  void* Reserved5;
  bool (*WantsSetup)();
  void* Reserved7;
  void (*RunBootAction)();
  std::array<void*, 2> Reserved9;
  // The management engine's keys are not to be offered.
  bool (*LocksKeyboard)();
};
static_assert(sizeof(RemoteBootRequestProtocol) == 12 * sizeof(void*));

// Installed, without an interface, once Tavrel has asked whether setup is wanted.
inline constexpr Guid EnterSetupRequestMarker = "F42F3752-012E-4812-99E6-49F943048454"_guid;

}  // namespace tavrel
