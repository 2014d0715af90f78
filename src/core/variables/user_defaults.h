// The user's own set of defaults: a copy of the working cache, kept in one variable.
#pragma once

#include "core/variables/cache.h"

namespace tavrel {

// What precedes each variable's bytes in the store, which begins with the 32-bit number of such records.
struct [[gnu::packed]] UserDefaultHeader {
  VariableIndex Index;  // At the time of saving.
  uint16_t Size;
  ifr::PackedGuid Vendor;
  std::array<uint8_t, sizeof(VariableRecord::Name)> Name;
};
static_assert(sizeof(UserDefaultHeader) == 102);

struct UserDefaultRecord {
  UserDefaultHeader Header;
  ByteSpan Value;
};

// All records or none. The values are views of the store.
Result<List<UserDefaultRecord>> ParseUserDefaults(ByteSpan store);

// They share one variable. Where that cannot hold them all, the largest of the other drivers' variables are left out.
enum class SavedDefaults : bool { All, WithoutLargest };

// Stores them at once. On failure the earlier ones stay.
Result<SavedDefaults> SaveUserDefaults();

// Into the working cache. Status::NotFound when none were saved; a damaged store changes nothing.
[[nodiscard]] Status RestoreUserDefaults();

}  // namespace tavrel
