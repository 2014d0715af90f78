// A boot flow changes what the road from POST to boot does. A board asks for one by writing its code to a variable
// (32 bits, boot-service access only) before it calls RunPostToBootFlow.
#pragma once

#include "uefi/types.h"

namespace tavrel {

enum class BootFlow : uint32_t {
  Normal = 0,
  // Stays in setup, and never boots.
  SetupOnly = 1,
  // These open setup at the first form of the form set of that class.
  SetupAtClass40 = 2,
  SetupAtClass79 = 9,
  // The operating system asked for setup.
  FirmwareUi = 4,
  // Does not wait, and walks the boot order until something starts.
  Retry = 5,
  BootMenu = 6,
  // Does not wait, and leaves the launch of BootNext, or else of the first option, to LaunchServiceProtocol.
  // RunPostToBootFlow then returns.
  HandOver = 7,
  HotKeyOption = 0xA,
  // Free for a board to give a handler.
  Spare = 0xB,
  BoardHotKey = 0x1005,
};

inline constexpr const char16_t* BootFlowName = u"BootFlow";
inline constexpr Guid BootFlowGuid = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;

// Unless it is zero, this one overrides the other.
inline constexpr const char16_t* TpmBootFlowName = u"TPMBootFlow";
inline constexpr Guid TpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;

}  // namespace tavrel
