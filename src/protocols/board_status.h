#pragma once

#include "uefi/types.h"

namespace tavrel {

struct [[gnu::packed]] BoardStatusBlock {
  // Asks for the boot action of RemoteBootRequestProtocol.
  static constexpr uint8_t RunBootAction = 22;
  // Of Flags. The passwords come back at the first boot without the request.
  static constexpr uint16_t ClearPasswords = 1 << 11;
  static constexpr uint16_t DeleteSettings = 1 << 15;

  uint8_t Command;
  std::array<uint8_t, 8> Reserved;
  uint16_t Flags;
};

// What the board's supervisor wants of this boot.
struct BoardStatusProtocol {
  static constexpr Guid Id = "CC93A70B-EC27-49C5-8B34-13931EFED6E2"_guid;

  std::array<void*, 2> Reserved;
  // The block stays the board's.
  Status (*GetStatusBlock)(BoardStatusProtocol* self, const BoardStatusBlock** block);
};

}  // namespace tavrel
