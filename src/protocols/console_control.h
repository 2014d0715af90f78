// Says whether the screen is the text console's or shows a picture. The POST screen waits for it.
#pragma once

#include "uefi/types.h"

namespace tavrel {

enum class ScreenMode : uint32_t { Text, Graphics };

struct ConsoleControlProtocol {
  static constexpr Guid Id = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  // The last two may be null.
  Status (*GetMode)(ConsoleControlProtocol* self, ScreenMode* mode, bool* graphicsExist, bool* inputLocked);
  Status (*SetMode)(ConsoleControlProtocol* self, ScreenMode mode);
  Status (*LockInput)(ConsoleControlProtocol* self, const char16_t* password);
};

}  // namespace tavrel
