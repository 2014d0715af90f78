#include "ui/controls/number_format.h"

#include "base/format.h"
#include "core/forms/question.h"

namespace tavrel {
namespace {

// The largest power of ten that 64 bits hold.
constexpr uint32_t MostDecimals = 19;

constexpr uint64_t PowerOfTen(uint32_t exponent) { return exponent == 0 ? 1 : 10 * PowerOfTen(exponent - 1); }

// The formatter knows signed decimals only, so the last digit goes separately.
Result<String> UnsignedText(uint64_t number, size_t leastDigits) {
  if (number < 10 && leastDigits <= 1) return Format(u"%d", number);
  return Format(u"%0*ld%d", leastDigits - 1, number / 10, number % 10);
}

}  // namespace

NumberFormat::NumberFormat(Opcode question, uint32_t decimals)
    : width_{GetQuestionValueWidth(question)}, step_{GetQuestionStep(question)} {
  const auto display = ifr::NumberDisplay(question.As<ifr::Numeric>().Flags & ifr::NumberDisplayMask);
  base_ = display == ifr::NumberDisplay::Hexadecimal ? 16 : 10;
  decimals_ = base_ == 10 ? std::min(decimals, MostDecimals) : 0;

  const uint64_t minimum = GetQuestionMinimum(question);
  const uint64_t maximum = GetQuestionMaximum(question);
  signed_ = display == ifr::NumberDisplay::Signed;
  // Signed is what a form gets that says nothing. A range such as 0 to 255 in a byte shows that it is not meant.
  if (RankOf(minimum) > RankOf(maximum)) signed_ = false;
  lowestRank_ = RankOf(minimum);
  highestRank_ = std::max(RankOf(maximum), lowestRank_);
}

bool NumberFormat::IsDigit(char16_t character) const { return HexDigitValue(character).value_or(UINT8_MAX) < base_; }

size_t NumberFormat::LongestText() const {
  const size_t digits = std::max<size_t>(width_ == 1 ? 3 : 3 * width_ - 1, decimals_ + 1);
  return digits + (signed_ ? 1 : 0) + (HasPoint() ? 1 : 0);
}

bool NumberFormat::Contains(uint64_t value) const {
  return RankOf(value) >= lowestRank_ && RankOf(value) <= highestRank_;
}

uint64_t NumberFormat::Clamp(uint64_t value) const {
  return ValueOf(std::clamp(RankOf(value), lowestRank_, highestRank_));
}

bool NumberFormat::Reaches(uint64_t value, uint32_t threshold) const {
  const int64_t wide = signed_ ? int64_t{static_cast<int32_t>(threshold)} : int64_t{threshold};
  return RankOf(value) >= ZeroRank() + static_cast<uint64_t>(wide);
}

std::optional<uint64_t> NumberFormat::Step(uint64_t value, bool up) const {
  const uint64_t rank = RankOf(Clamp(value));
  if (step_ > (up ? highestRank_ - rank : rank - lowestRank_)) return std::nullopt;
  return ValueOf(up ? rank + step_ : rank - step_);
}

Result<String> NumberFormat::ToText(uint64_t value) const {
  const uint64_t rank = RankOf(value);
  if (base_ == 16) return Format(u"%lx", rank);

  const bool negative = rank < ZeroRank();
  const uint64_t magnitude = negative ? ZeroRank() - rank : rank - ZeroRank();
  const String digits = TRY(UnsignedText(magnitude, decimals_ + 1));
  const size_t point = digits.size() - decimals_;
  return Format(u"%s%s%s%s", StringView{negative ? u"-" : u""}, digits.View().substr(0, point),
                StringView{HasPoint() ? u"." : u""}, digits.View().substr(point));
}

NumberFormat::Parsed NumberFormat::Parse(StringView text) const {
  const bool negative = text.starts_with(u'-');
  if (text.empty() || (negative && text.substr(1).contains(u'-'))) return {ValueOf(lowestRank_), false};
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  const uint64_t magnitude = ParseMagnitude(text);
  const uint64_t held = std::min(magnitude, negative ? ZeroRank() : UINT64_MAX - ZeroRank());
  const uint64_t typed = negative ? ZeroRank() - held : ZeroRank() + held;
  const uint64_t rank = std::clamp(typed, lowestRank_, highestRank_);
  const uint64_t offGrid = HasStep() ? (rank - lowestRank_) % step_ : 0;
  return {ValueOf(rank - offGrid), rank != typed || held != magnitude};
}

uint64_t NumberFormat::RankOf(uint64_t value) const {
  const bool negative = signed_ && (value & WidthMask()) > WidthMask() / 2;
  return ZeroRank() + (negative ? value | ~WidthMask() : value & WidthMask());
}

uint64_t NumberFormat::ValueOf(uint64_t rank) const { return (rank - ZeroRank()) & WidthMask(); }

// In units of the last decimal place; further places are dropped. What is too large gives the largest value.
uint64_t NumberFormat::ParseMagnitude(StringView text) const {
  const uint64_t whole = WStrToNumber(TakeUntil(text, u'.'), base_);
  const StringView places = text.substr(0, std::min<size_t>(text.find_first_not_of(u"0123456789"), decimals_));
  const uint64_t fraction = WStrToNumber(places, 10) * PowerOfTen(decimals_ - places.size());
  const uint64_t scale = PowerOfTen(decimals_);
  return whole > (UINT64_MAX - fraction) / scale ? UINT64_MAX : whole * scale + fraction;
}

}  // namespace tavrel
