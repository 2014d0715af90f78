#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "sim/buffers.h"

namespace tavrel::sim {

// Carries values from one process to another. One function lists them for both directions: an archive made empty
// takes them in, and one made from bytes gives them back.
class Archive {
 public:
  Archive() = default;
  explicit Archive(Bytes bytes) : bytes_{std::move(bytes)}, loading_{true} {}

  const Bytes& Contents() const { return bytes_; }

  template <typename... Values>
  void operator()(Values&... values) {
    (Transfer(values), ...);
  }

 private:
  template <typename T>
  void Transfer(T& value) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      TransferBytes(MutableBytesOf(value));
    } else if constexpr (std::ranges::range<T>) {
      value.resize(TransferSize(value.size()));
      if constexpr (std::is_same_v<T, Bytes>) {
        TransferBytes(value);
      } else {
        for (auto& item : value) Transfer(item);
      }
    } else {
      value.Transfer(*this);
    }
  }

  template <typename Key, typename Value>
  void Transfer(std::pair<Key, Value>& pair) {
    (*this)(pair.first, pair.second);
  }

  template <typename Key, typename Value, typename Order>
  void Transfer(std::map<Key, Value, Order>& map) {
    std::vector<std::pair<Key, Value>> items{map.begin(), map.end()};
    Transfer(items);
    if (loading_) map = {items.begin(), items.end()};
  }

  size_t TransferSize(size_t size) {
    Transfer(size);
    return size;
  }

  void TransferBytes(MutableByteSpan value) {
    if (!loading_) return Append(bytes_, value);
    if (CopyBytes(value, ByteSpan{bytes_}.subspan(position_)) < value.size()) throw std::runtime_error{"short archive"};
    position_ += value.size();
  }

  Bytes bytes_;
  size_t position_ = 0;
  bool loading_ = false;
};

}  // namespace tavrel::sim
