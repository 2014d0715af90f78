#pragma once

#include "base/string.h"

namespace tavrel {

// Bytes as wide characters, up to the first zero.
inline StringView TerminatedText(ByteSpan bytes) {
  const StringView all{reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t)};
  return all.substr(0, all.find(u'\0'));
}

// A password, or bytes that may hold one. It never grows, so it leaves no copy behind, and is wiped when it ends.
class Secret {
 public:
  constexpr Secret() = default;
  explicit Secret(Buffer bytes) : bytes_{std::move(bytes)} {}
  Secret(Secret&&) noexcept = default;
  Secret& operator=(Secret&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  ~Secret() { Wipe(bytes_); }

  // The bytes, cut or padded with zeros to that size.
  static Result<Secret> From(ByteSpan bytes, size_t size) {
    Secret secret{TRY(Buffer::WithSize(size))};
    CopyBytes(secret.bytes_, bytes);
    return secret;
  }

  ByteSpan Bytes() const { return bytes_; }
  MutableByteSpan Bytes() { return bytes_; }

  // As wide characters, up to the first zero.
  StringView Text() const { return TerminatedText(bytes_); }

 private:
  Buffer bytes_;
};

}  // namespace tavrel
