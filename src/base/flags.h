#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

namespace tavrel {

// A set of the bits that an enum names. It has the enum's size, so it can stand in a stored layout.
template <typename Enum>
class Flags {
 public:
  using Bits = std::underlying_type_t<Enum>;

  constexpr Flags() = default;
  template <std::same_as<Enum>... More>
  constexpr Flags(Enum flag, More... more) : bits_{static_cast<Bits>((Bits(flag) | ... | Bits(more)))} {}
  static constexpr Flags FromBits(Bits bits) { return Flags{Enum{bits}}; }

  // Whether any of the given flags is set.
  constexpr bool Has(Flags flags) const { return (bits_ & flags.bits_) != 0; }
  constexpr void Set(Flags flags, bool on = true) { bits_ = on ? bits_ | flags.bits_ : bits_ & ~flags.bits_; }
  constexpr void Clear(Flags flags) { Set(flags, false); }

  constexpr Bits Raw() const { return bits_; }
  constexpr Flags operator|(Flags other) const { return FromBits(bits_ | other.bits_); }
  bool operator==(const Flags&) const = default;

 private:
  Bits bits_ = 0;
};

}  // namespace tavrel
