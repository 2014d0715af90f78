// Boot-services pool, and the owners that give it back. There is no global operator new.
#pragma once

#include <memory>
#include <new>

#include "base/result.h"
#include "uefi/system_table.h"

namespace tavrel {

inline constexpr size_t PoolAlignment = 8;

inline Result<void*> AllocatePool(size_t size) {
  void* block = nullptr;
  if (IsError(gBS->AllocatePool(uefi::MemoryType::BootServicesData, size, &block))) return Status::OutOfResources;
  return block;
}

inline void FreePool(const void* block) {
  if (block != nullptr) gBS->FreePool(const_cast<void*>(block));
}

struct PoolDeleter {
  template <typename T>
  void operator()(T* object) const {
    // Under single inheritance, the only kind we use, a base's address is the block's.
    std::destroy_at(object);
    FreePool(object);
  }
};

// One object in pool memory: made by Make, or handed to us by a firmware service.
template <typename T>
using Owned = std::unique_ptr<T, PoolDeleter>;

template <typename T, typename... Arguments>
Result<Owned<T>> Make(Arguments&&... arguments) {
  static_assert(alignof(T) <= PoolAlignment);
  void* block = TRY(AllocatePool(sizeof(T)));
  return Owned<T>{new (block) T(std::forward<Arguments>(arguments)...)};
}

}  // namespace tavrel
