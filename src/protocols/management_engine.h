// The management engine's two POST keys. Tavrel only notes a request; the engine's driver acts on it.
#pragma once

#include "base/variable.h"

namespace tavrel {

struct MeStateDataProtocol {
  static constexpr Guid Id = "6725E645-4A7F-9969-82EC-D18721DE5A57"_guid;

  uint8_t Reserved0;

  uint8_t : 1;
  uint8_t AssistanceAvailable : 1;
  uint8_t : 2;
  uint8_t AssistanceRequested : 1;
  uint8_t : 3;

  uint8_t : 6;
  uint8_t MebxRequested : 1;
  uint8_t : 1;
};
static_assert(sizeof(MeStateDataProtocol) == 3);

struct MebxPromptPolicyProtocol {
  static constexpr Guid Id = "CFB33810-6E87-4284-B203-A66ABE07F6E8"_guid;

  std::array<void*, 8> Reserved;
  // Anything but 0 suppresses Ctrl+P.
  Status (*IsPromptSuppressed)(uint32_t* suppressed);
};

// The value of ChipsetSetup::ManagementEngineKind for an engine that has no setup of its own.
inline constexpr uint8_t EngineWithoutMebx = 3;

inline constexpr VariableName MebxSetupName{u"MeBiosExtensionSetup", "1BAD711C-D451-4241-B1F3-8537812E0C70"_guid};

struct MebxSetup {
  std::array<uint8_t, 13> Reserved0;
  uint8_t RemoteAssistance;
  std::array<uint8_t, 12> Reserved14;
};
static_assert(sizeof(MebxSetup) == 26);

// The engine's setup is given a text console. Its driver signals this event group to get the graphics mode back.
inline constexpr Guid ConsoleModeRestoreEventGroup = "03FDF171-1D67-4ACE-A904-3E36D338FA74"_guid;

}  // namespace tavrel
