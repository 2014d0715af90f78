// The ways in which services hand data to their callers.
#pragma once

#include <vector>

#include "base/string.h"

namespace tavrel::sim {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }

inline void Append(Bytes& to, ByteSpan bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

inline Bytes Joined(std::initializer_list<ByteSpan> parts) {
  Bytes joined;
  for (const ByteSpan part : parts) Append(joined, part);
  return joined;
}

template <typename Char>
ByteSpan BytesWithTerminator(const std::basic_string<Char>& text) {
  return BytesOfAll(std::span{text.c_str(), text.size() + 1});
}

// Fills the caller's buffer, or says how large it has to be.
inline Status CopyOut(ByteSpan bytes, size_t* size, void* buffer) {
  if (size == nullptr) return Status::InvalidParameter;
  if (std::exchange(*size, bytes.size()) < bytes.size()) return Status::BufferTooSmall;
  if (buffer == nullptr && !bytes.empty()) return Status::InvalidParameter;
  CopyBytes({static_cast<uint8_t*>(buffer), bytes.size()}, bytes);
  return Status::Success;
}

// A pool block that the caller will free.
template <typename T>
Status CopyToPool(ByteSpan bytes, T** block) {
  void* copy = TRY(AllocatePool(bytes.size()));
  CopyBytes({static_cast<uint8_t*>(copy), bytes.size()}, bytes);
  *block = static_cast<T*>(copy);
  return Status::Success;
}

}  // namespace tavrel::sim
