// A favourite as it is stored, in the variables NrvOP00 to NrvOP07.
#pragma once

#include "base/device_path.h"
#include "protocols/boot_favorites.h"

namespace tavrel {

struct BootFavoriteSlotRecord {
  BootDeviceKind Kind = BootDeviceKind::Unknown;
  bool IsDefault = false;
  BootFavoriteName Name{};
  // Begins with a legacy device's serial number, or with an option's path.
  Buffer Device;
  // Whether the option's own data follows its path, which tells apart options that start one file in other ways.
  // Slots stored before that was kept have the path alone.
  bool HasArguments = false;
};

// The operating system can write these variables, so nothing in them is trusted.
Result<BootFavoriteSlotRecord> ParseBootFavorite(ByteSpan bytes);
Result<Buffer> SerializeBootFavorite(const BootFavoriteSlotRecord& record);

// Status::NotFound for an empty slot.
Result<BootFavoriteSlotRecord> ReadBootFavorite(size_t slot);
// A record without a name empties the slot.
Status WriteBootFavorite(size_t slot, const BootFavoriteSlotRecord& record);

}  // namespace tavrel
