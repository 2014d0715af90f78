// Named copies of the settings, in numbered slots or as files. Tavrel installs this when setup is first entered, and
// the board's forms call it from their callbacks. What is loaded is an edit like any other, and waits to be saved.
#pragma once

#include "uefi/types.h"

namespace tavrel {

// The variables of a slot, under BoardVendorVariableGuid, as formats for its number.
inline constexpr const char16_t* ProfileNameVariable = u"NRV_USER_DEF_NAME%02d";
inline constexpr const char16_t* ProfileDataVariable = u"NRV_USER_DEF%02d";

inline constexpr size_t LongestProfileName = 20;
using ProfileName = std::array<char16_t, LongestProfileName + 1>;

struct UserDefaultProtocol {
  static constexpr Guid Id = "ED3A6B78-28A0-40C9-9781-24A0B9A84104"_guid;

  // These two leave it to the caller to tell the user of a failure.
  // Asks for a name; Status::Unsupported when the user cancels.
  Status (*SaveUserDefault)(size_t slot);
  // Status::NotFound when the slot is empty, or does not fit this firmware's settings.
  Status (*LoadUserDefault)(size_t slot);

  // Each runs a file dialog, and succeeds whatever came of it.
  Status (*SaveProfileToDisk)();
  Status (*LoadProfileFromDisk)();
};
static_assert(sizeof(UserDefaultProtocol) == 4 * sizeof(void*));

}  // namespace tavrel
