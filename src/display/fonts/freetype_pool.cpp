#include "display/fonts/freetype_pool.h"

#include <freetype/freetype.h>

namespace tavrel {
namespace {

constexpr size_t ReserveBlockSize = 2048;

FreeTypeReserve* gReserve;

void* FreeTypePoolAlloc(FT_Memory, long size) {
  if (auto block = Buffer::WithSize(size)) return block->Release();
  return gReserve != nullptr ? gReserve->Take(size) : nullptr;
}

void FreeTypePoolFree(FT_Memory, void* block) { FreePool(block); }

void* FreeTypePoolRealloc(FT_Memory memory, long oldSize, long newSize, void* block) {
  void* moved = FreeTypePoolAlloc(memory, newSize);
  if (moved == nullptr) return nullptr;
  __builtin_memcpy(moved, block, std::min(oldSize, newSize));
  FreePool(block);
  return moved;
}

}  // namespace

FreeTypeReserve::FreeTypeReserve() {
  for (Buffer& block : blocks_) block = Buffer::WithSize(ReserveBlockSize).ValueOr({});
  gReserve = this;
}

FreeTypeReserve::~FreeTypeReserve() { gReserve = nullptr; }

void* FreeTypeReserve::Take(size_t size) {
  Buffer* block = FindIf(blocks_, [size](const Buffer& spare) { return spare.size() >= size; });
  return block != nullptr ? block->Release() : nullptr;
}

// FT_Init_FreeType and FT_Done_FreeType ask their platform for these.
extern "C" FT_Memory FT_New_Memory() {
  static FT_MemoryRec_ pool{nullptr, FreeTypePoolAlloc, FreeTypePoolFree, FreeTypePoolRealloc};
  return &pool;
}

extern "C" void FT_Done_Memory(FT_Memory) {}

}  // namespace tavrel
