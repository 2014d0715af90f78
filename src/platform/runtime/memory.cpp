// The C library's memory functions, which the compiler calls on its own. Whole screens of pixels pass through them,
// so they work in wide blocks; the string instructions would do as well on a real processor, but crawl when emulated.
#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t Block = 128;
constexpr size_t Word = 8;

// The piece is read whole before it is written, so that its two places may overlap.
template <size_t Size>
void MovePiece(uint8_t* to, const uint8_t* from) {
  uint8_t piece[Size];
  __builtin_memcpy_inline(piece, from, Size);
  __builtin_memcpy_inline(to, piece, Size);
}

void MoveFirstToLast(uint8_t* to, const uint8_t* from, size_t size) {
  for (; size >= Block; size -= Block, to += Block, from += Block) MovePiece<Block>(to, from);
  for (; size >= Word; size -= Word, to += Word, from += Word) MovePiece<Word>(to, from);
  for (; size > 0; --size) *to++ = *from++;
}

void MoveLastToFirst(uint8_t* to, const uint8_t* from, size_t size) {
  for (; size >= Block; size -= Block) MovePiece<Block>(to + size - Block, from + size - Block);
  for (; size >= Word; size -= Word) MovePiece<Word>(to + size - Word, from + size - Word);
  for (; size > 0; --size) to[size - 1] = from[size - 1];
}

uint64_t WordAt(const uint8_t* bytes) {
  uint64_t word;
  __builtin_memcpy_inline(&word, bytes, Word);
  return word;
}

}  // namespace

extern "C" {

void* memcpy(void* to, const void* from, size_t size) {
  MoveFirstToLast(static_cast<uint8_t*>(to), static_cast<const uint8_t*>(from), size);
  return to;
}

void* memmove(void* to, const void* from, size_t size) {
  const bool startsInsideSource = reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  if (!startsInsideSource) return memcpy(to, from, size);
  MoveLastToFirst(static_cast<uint8_t*>(to), static_cast<const uint8_t*>(from), size);
  return to;
}

void* memset(void* to, int value, size_t size) {
  auto* bytes = static_cast<uint8_t*>(to);
  for (; size >= Block; size -= Block, bytes += Block) __builtin_memset_inline(bytes, value, Block);
  for (; size >= Word; size -= Word, bytes += Word) __builtin_memset_inline(bytes, value, Word);
  for (; size > 0; --size) *bytes++ = static_cast<uint8_t>(value);
  return to;
}

int memcmp(const void* a, const void* b, size_t size) {
  const auto* first = static_cast<const uint8_t*>(a);
  const auto* second = static_cast<const uint8_t*>(b);
  size_t same = 0;
  while (size - same >= Word && WordAt(first + same) == WordAt(second + same)) same += Word;
  while (same < size && first[same] == second[same]) ++same;
  return same < size ? first[same] - second[same] : 0;
}

void* memchr(const void* start, int value, size_t size) {
  for (const auto* byte = static_cast<const uint8_t*>(start); size > 0; ++byte, --size) {
    if (*byte == static_cast<uint8_t>(value)) return const_cast<uint8_t*>(byte);
  }
  return nullptr;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // extern "C"
