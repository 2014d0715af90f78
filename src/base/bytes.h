// Views of bytes, and the checked way to read and write them. Everything is little-endian unless its name says not.
#pragma once

#include <algorithm>
#include <bit>
#include <span>
#include <string_view>
#include <type_traits>

#include "base/result.h"
#include "uefi/types.h"

namespace tavrel {

using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

// A type whose bytes are its value. Views are left out: their bytes are never what the caller means.
template <typename T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::ranges::view<T>;

template <PlainData T>
ByteSpan BytesOf(const T& object) {
  return {reinterpret_cast<const uint8_t*>(&object), sizeof(T)};
}

template <PlainData T>
MutableByteSpan MutableBytesOf(T& object) {
  return {reinterpret_cast<uint8_t*>(&object), sizeof(T)};
}

// The bytes of all elements of a span, list or string view.
template <std::ranges::contiguous_range R>
ByteSpan BytesOfAll(const R& range) {
  return {reinterpret_cast<const uint8_t*>(std::ranges::data(range)),
          std::ranges::size(range) * sizeof(*range.begin())};
}

inline bool SameBytes(ByteSpan a, ByteSpan b) { return std::ranges::equal(a, b); }

// Copies as much as fits and returns how much that was.
inline size_t CopyBytes(MutableByteSpan to, ByteSpan from) {
  const size_t size = std::min(to.size(), from.size());
  if (size != 0) __builtin_memmove(to.data(), from.data(), size);
  return size;
}

// Zeroes a secret in a way that the optimiser cannot drop.
inline void Wipe(MutableByteSpan bytes) {
  for (volatile uint8_t& byte : bytes) byte = 0;
}

// What reading or writing past the end of the bytes answers.
inline constexpr Status Truncated = Status::BadBufferSize;

inline Result<ByteSpan> Slice(ByteSpan bytes, size_t offset, size_t size) {
  if (offset > bytes.size() || size > bytes.size() - offset) return Truncated;
  return bytes.subspan(offset, size);
}

template <PlainData T>
Result<T> ReadAt(ByteSpan bytes, size_t offset = 0) {
  T value;
  __builtin_memcpy(&value, TRY(Slice(bytes, offset, sizeof(T))).data(), sizeof(T));
  return value;
}

template <PlainData T>
Status WriteAt(MutableByteSpan bytes, size_t offset, const T& value) {
  TRY(Slice(bytes, offset, sizeof(T)));
  __builtin_memcpy(bytes.data() + offset, &value, sizeof(T));
  return Status::Success;
}

// The first bytes as a T; those that are missing read as zero.
template <PlainData T>
T ReadPadded(ByteSpan bytes) {
  T value{};
  CopyBytes(MutableBytesOf(value), bytes);
  return value;
}

template <typename Char>
class BasicString;

// Takes fields from the front of bytes that are not trusted. A read that fails takes nothing.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_{bytes} {}

  Result<ByteSpan> Bytes(size_t size) {
    const ByteSpan taken = TRY(Slice(bytes_, position_, size));
    position_ += size;
    return taken;
  }
  template <PlainData T>
  Result<T> Read() {
    return ReadAt<T>(TRY(Bytes(sizeof(T))));
  }

  Result<uint8_t> U8() { return Read<uint8_t>(); }
  Result<uint16_t> U16() { return Read<uint16_t>(); }
  Result<uint32_t> U32() { return Read<uint32_t>(); }
  Result<uint64_t> U64() { return Read<uint64_t>(); }
  Result<uint16_t> BigEndianU16() { return std::byteswap(TRY(U16())); }
  Result<uint32_t> BigEndianU32() { return std::byteswap(TRY(U32())); }

  // Text up to a terminator, which must be there and is taken too.
  Result<BasicString<char16_t>> TerminatedString();
  Result<std::string_view> TerminatedAscii();

  Status Skip(size_t size) { return Bytes(size).Error(); }
  Status Seek(size_t position) {
    if (position > bytes_.size()) return Truncated;
    position_ = position;
    return Status::Success;
  }

  ByteSpan Rest() const { return bytes_.subspan(position_); }
  size_t Position() const { return position_; }
  bool AtEnd() const { return position_ == bytes_.size(); }

 private:
  ByteSpan bytes_;
  size_t position_ = 0;
};

}  // namespace tavrel
