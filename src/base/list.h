#pragma once

#include <algorithm>
#include <span>

#include "base/bytes.h"
#include "base/memory.h"

namespace tavrel {

// A growable array in pool memory. Whatever allocates can fail, and then leaves the list as it was.
// It is a standard range, which is why a few members have lower-case names.
template <typename T>
class List {
 public:
  constexpr List() = default;
  List(List&& other) noexcept { Swap(other); }
  List& operator=(List&& other) noexcept {
    List{std::move(other)}.Swap(*this);
    return *this;
  }
  ~List() {
    Truncate(0);
    FreePool(items_);
  }

  // Numbers start as zero.
  static Result<List> WithSize(size_t size) {
    List list;
    TRY(list.Reserve(size));
    TRY(list.Resize(size));
    return list;
  }
  // For large buffers that the caller fills completely.
  static Result<List> Uninitialized(size_t size)
    requires PlainData<T>
  {
    List list;
    TRY(list.Reserve(size));
    list.size_ = size;
    return list;
  }
  static Result<List> CopyOf(std::span<const T> items) {
    List list;
    TRY(list.AppendAll(items));
    return list;
  }
  // Takes over a pool block that a firmware service allocated.
  static List Adopt(T* items, size_t size) {
    List list;
    list.items_ = items;
    list.size_ = list.capacity_ = items != nullptr ? size : 0;
    return list;
  }
  // Hands the pool block to somebody who will free it.
  [[nodiscard]] T* Release() {
    size_ = capacity_ = 0;
    return std::exchange(items_, nullptr);
  }

  [[nodiscard]] Status Append(T item) {
    TRY(MakeRoom(1));
    new (items_ + size_++) T(std::move(item));
    return Status::Success;
  }
  // The items must not be this list's own.
  [[nodiscard]] Status AppendAll(std::span<const T> items) {
    TRY(MakeRoom(items.size()));
    std::uninitialized_copy(items.begin(), items.end(), end());
    size_ += items.size();
    return Status::Success;
  }
  [[nodiscard]] Status Insert(size_t index, T item) {
    TRY(Append(std::move(item)));
    std::rotate(begin() + index, end() - 1, end());
    return Status::Success;
  }
  [[nodiscard]] Status Resize(size_t size) {
    if (size > size_) {
      TRY(MakeRoom(size - size_));
      std::uninitialized_value_construct(end(), items_ + size);
      size_ = size;
    }
    Truncate(size);
    return Status::Success;
  }
  [[nodiscard]] Status Reserve(size_t capacity) {
    static_assert(alignof(T) <= PoolAlignment);
    if (capacity <= capacity_) return Status::Success;
    if (capacity > PTRDIFF_MAX / sizeof(T)) return Status::OutOfResources;
    auto* items = static_cast<T*>(TRY(AllocatePool(capacity * sizeof(T))));
    std::uninitialized_move(begin(), end(), items);
    std::destroy(begin(), end());
    FreePool(std::exchange(items_, items));
    capacity_ = capacity;
    return Status::Success;
  }

  void RemoveAt(size_t index) {
    std::move(&(*this)[index] + 1, end(), begin() + index);
    Truncate(size_ - 1);
  }
  void RemoveIf(auto predicate) { Truncate(std::remove_if(begin(), end(), predicate) - begin()); }
  // Drops the items from `size` on, and keeps their room.
  void Truncate(size_t size) {
    if (size >= size_) return;
    std::destroy(begin() + size, end());
    size_ = size;
  }
  // Drops all items and gives their memory back.
  void Clear() { *this = List{}; }

  T& operator[](size_t index) { return items_[Checked(index)]; }
  const T& operator[](size_t index) const { return items_[Checked(index)]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  T* data() { return items_; }
  const T* data() const { return items_; }
  T* begin() { return items_; }
  const T* begin() const { return items_; }
  T* end() { return items_ + size_; }
  const T* end() const { return items_ + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  // A wrong index is a bug of ours; stopping is safer than writing over the firmware's memory.
  size_t Checked(size_t index) const {
    if (index >= size_) __builtin_trap();
    return index;
  }
  Status MakeRoom(size_t extra) {
    if (extra <= capacity_ - size_) return Status::Success;
    if (extra > SIZE_MAX - size_) return Status::OutOfResources;
    return Reserve(std::max(size_ + extra, capacity_ * 2));
  }
  void Swap(List& other) {
    std::swap(items_, other.items_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  T* items_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

using Buffer = List<uint8_t>;

// The first element that satisfies the predicate, or null.
template <std::ranges::range R>
auto FindIf(R& range, auto predicate) -> decltype(&*std::ranges::begin(range)) {
  const auto found = std::ranges::find_if(range, predicate);
  return found != std::ranges::end(range) ? &*found : nullptr;
}

// Calls a firmware service in the usual two rounds, one for the size and one for the data.
// `fetch(size_t* byteCount, T* items)` makes the call.
template <typename T = uint8_t>
Result<List<T>> FetchSized(auto fetch) {
  size_t byteCount = 0;
  T probe{};  // Some services refuse a null buffer even of size 0.
  if (const Status status = fetch(&byteCount, &probe); status != Status::BufferTooSmall) {
    TRY(status);
    return List<T>{};
  }
  auto items = TRY(List<T>::WithSize((byteCount + sizeof(T) - 1) / sizeof(T)));
  TRY(fetch(&byteCount, items.data()));
  items.Truncate(byteCount / sizeof(T));
  return items;
}

}  // namespace tavrel
