#pragma once

#include "base/string.h"
#include "core/forms/opcode.h"

namespace tavrel {

// The values of a numeric question: their range and step, and how they are written.
// A value is its stored bits; those above the question's width do not count.
class NumberFormat {
 public:
  NumberFormat() = default;
  NumberFormat(Opcode question, uint32_t decimals);

  bool IsSigned() const { return signed_; }
  bool HasStep() const { return step_ != 0; }
  bool IsDigit(char16_t character) const;
  bool HasPoint() const { return decimals_ != 0; }
  // How many characters the user may type.
  size_t LongestText() const;

  bool Contains(uint64_t value) const;
  uint64_t Clamp(uint64_t value) const;
  bool Reaches(uint64_t value, uint32_t threshold) const;
  // Nothing when a whole step would leave the range.
  std::optional<uint64_t> Step(uint64_t value, bool up) const;

  Result<String> ToText(uint64_t value) const;

  struct Parsed {
    uint64_t Value;  // In the range, and rounded down to a step.
    bool Clamped;
  };
  Parsed Parse(StringView text) const;

 private:
  // A rank orders signed and unsigned values alike: it is the value counted from the lowest that 64 bits can hold.
  uint64_t RankOf(uint64_t value) const;
  uint64_t ValueOf(uint64_t rank) const;
  uint64_t ZeroRank() const { return signed_ ? uint64_t{1} << 63 : 0; }
  uint64_t WidthMask() const { return UINT64_MAX >> (64 - 8 * width_); }
  uint64_t ParseMagnitude(StringView text) const;

  size_t width_ = 1;
  bool signed_ = false;
  unsigned base_ = 10;
  uint32_t decimals_ = 0;
  uint64_t lowestRank_ = 0;
  uint64_t highestRank_ = 0;
  uint64_t step_ = 0;
};

}  // namespace tavrel
