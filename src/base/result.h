// Failure is a value: an operation with nothing to hand back returns Status, any other a Result.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "uefi/status.h"

namespace tavrel {

// A value, or the error that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
 public:
  constexpr Result(Status error) : status_{error} {
    if (!IsError(error)) __builtin_trap();
  }
  template <typename U = T>
    requires std::is_convertible_v<U, T>
  constexpr Result(U&& value) : value_{std::in_place, std::forward<U>(value)} {}

  constexpr explicit operator bool() const { return value_.has_value(); }
  // Status::Success when there is a value.
  constexpr Status Error() const { return status_; }

  constexpr T& operator*() & { return *value_; }
  constexpr const T& operator*() const& { return *value_; }
  constexpr T operator*() && { return std::move(*value_); }
  constexpr T* operator->() { return &*value_; }
  constexpr const T* operator->() const { return &*value_; }

  constexpr T ValueOr(T fallback) const& { return value_ ? *value_ : fallback; }
  constexpr T ValueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

 private:
  std::optional<T> value_;
  Status status_ = Status::Success;
};

// Remembers the first of several failures, for work that goes on after one.
class FirstError {
 public:
  void Note(Status status) {
    if (!IsError(first_) && IsError(status)) first_ = status;
  }
  Status Get() const { return first_; }

 private:
  Status first_ = Status::Success;
};

namespace detail {

constexpr Status StatusOf(Status status) { return status; }
template <typename T>
constexpr Status StatusOf(const Result<T>& result) {
  return result.Error();
}

constexpr void Unwrap(Status) {}
template <typename T>
constexpr T Unwrap(Result<T>& result) {
  return std::move(*result);
}

}  // namespace detail
}  // namespace tavrel

// Gives the value of a Result (nothing for a Status), or returns its error from the calling function.
#define TRY(...)                                                           \
  ({                                                                       \
    auto tried = (__VA_ARGS__);                                            \
    if (::tavrel::IsError(::tavrel::detail::StatusOf(tried))) [[unlikely]] \
      return ::tavrel::detail::StatusOf(tried);                            \
    ::tavrel::detail::Unwrap(tried);                                       \
  })
