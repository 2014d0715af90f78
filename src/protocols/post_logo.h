// The pictures of POST. The files are in one of the board's firmware volumes, and may have any format that we decode.
#pragma once

#include "protocols/post_manager.h"

namespace tavrel {

// Its raw sections are, in this order: the logo, its corner image, and the same two for simplified Chinese.
inline constexpr Guid LogoFileGuid = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;

// Shown when there are too many display cards. Without it POST goes on.
inline constexpr Guid DisplayCardWarningFileGuid = "5BCAB3B9-3204-4CDE-ADB1-10BC15E16F80"_guid;

// Further pictures beside the logo. Where a board has these, the corner image is not drawn.
struct OemBadgingProtocol {
  static constexpr Guid Id = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Gives a pool block that the caller frees, and moves `instance` on. An error ends the series.
  Status (*GetImage)(OemBadgingProtocol* self, uint32_t* instance, uint32_t* format, uint8_t** image, size_t* size,
                     Placement* placement, size_t* x, size_t* y);
};

// What the corner image covers. Tavrel installs it.
struct PostCornerImageProtocol {
  static constexpr Guid Id = "6E99D063-745E-448F-85BC-9043AA6E7A37"_guid;

  const Pixel* SavedPixels;
  uint64_t X;
  uint64_t Y;
  uint64_t Width;
  uint64_t Height;
};

}  // namespace tavrel
