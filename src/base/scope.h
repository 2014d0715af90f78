// Owners for what must be put back when a scope ends.
#pragma once

#include <utility>

#include "uefi/system_table.h"

namespace tavrel {

// Base of objects that must stay where they are.
struct Pinned {
  constexpr Pinned() = default;
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
};

// Runs a function when the scope ends, unless dismissed.
template <typename Function>
class [[nodiscard]] ScopeExit : Pinned {
 public:
  explicit ScopeExit(Function function) : function_{std::move(function)} {}
  ~ScopeExit() {
    if (armed_) function_();
  }
  void Dismiss() { armed_ = false; }

 private:
  Function function_;
  bool armed_ = true;
};

// Gives a variable another value for the length of a scope.
template <typename T>
class [[nodiscard]] ScopedValue : Pinned {
 public:
  ScopedValue(T& variable, std::type_identity_t<T> value)
      : variable_{variable}, before_{std::exchange(variable, std::move(value))} {}
  ~ScopedValue() { variable_ = std::move(before_); }

 private:
  T& variable_;
  T before_;
};

// Moves the task priority up or down, and returns the level that it had.
inline Tpl SetTpl(Tpl level) {
  const Tpl before = gBS->RaiseTpl(Tpl::HighLevel);
  gBS->RestoreTpl(level);
  return before;
}

inline Tpl CurrentTpl() {
  const Tpl level = gBS->RaiseTpl(Tpl::HighLevel);
  gBS->RestoreTpl(level);
  return level;
}

// Runs a scope at the given task priority, above or below the caller's.
class [[nodiscard]] TplScope : Pinned {
 public:
  explicit TplScope(Tpl level) : before_{SetTpl(level)} {}
  ~TplScope() { SetTpl(before_); }

 private:
  Tpl before_;
};

}  // namespace tavrel
