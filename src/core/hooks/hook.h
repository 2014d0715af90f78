// A hook is a point in one subsystem's flow at which others join in. Its members are fixed when the driver is built.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

namespace tavrel {

// The functions of a hook, in calling order. Where the hook has no result, theirs are dropped.
template <auto... Functions>
struct Members {};

template <typename Signature>
class Hook;

template <typename Answer, typename... Arguments>
class Hook<Answer(Arguments...)> {
 public:
  using Member = Answer (*)(Arguments...);

  template <auto... Functions>
  consteval Hook(uint32_t id, Members<Functions...>) : id_{id}, members_{Table<Functions...>} {}

  constexpr uint32_t Id() const { return id_; }
  constexpr auto begin() const { return members_.begin(); }
  constexpr auto end() const { return members_.end(); }

 private:
  template <auto Function>
  static Answer Call(Arguments... arguments) {
    return static_cast<Answer>(Function(arguments...));
  }
  template <auto... Functions>
  static constexpr std::array<Member, sizeof...(Functions)> Table{Call<Functions>...};

  uint32_t id_;
  std::span<const Member> members_;
};

// Runs every member in order. The answer is the last one's, or zero when there is none.
template <typename Answer, typename... Arguments>
Answer CallHook(const Hook<Answer(Arguments...)>& hook, std::type_identity_t<Arguments>... arguments) {
  if constexpr (std::is_void_v<Answer>) {
    for (const auto member : hook) member(arguments...);
  } else {
    Answer answer{};
    for (const auto member : hook) answer = member(arguments...);
    return answer;
  }
}

// For a hook that has work to do even when a board lists no member.
inline void CallHookOr(const Hook<void()>& hook, void (*fallback)()) {
  hook.begin() != hook.end() ? CallHook(hook) : fallback();
}

// Runs every member in order, and says whether any of them answered true.
inline bool CallHookForAny(const Hook<bool()>& hook) {
  bool any = false;
  for (const auto member : hook) any |= member();
  return any;
}

}  // namespace tavrel
