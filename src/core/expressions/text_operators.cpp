#include "base/format.h"
#include "base/protocol.h"
#include "core/expressions/operators.h"
#include "uefi/unicode_collation.h"

namespace tavrel {
namespace {

using ifr::Op;

enum class NumberFormat : uint8_t { Unsigned, Signed, LowerHex, UpperHex };
enum class FindFormat : uint8_t { CaseSensitive, CaseBlind };
enum class SpanFormat : uint8_t { FirstInside, FirstOutside };

template <typename Format>
Format FormatOf(Opcode opcode) {
  return Format{opcode.As<ifr::WithFormat>().Format};
}

Result<ExpressionValue> Text(StringView text) { return ExpressionValue::OfText(TRY(String::From(text))); }

Result<String> WithCase(Op code, StringView text) {
  auto* collation = TRY(RequireProtocol<uefi::UnicodeCollation>());
  auto characters = TRY(List<char16_t>::WithSize(text.size() + 1));
  text.copy(characters.data(), text.size());
  (code == Op::ToLower ? collation->StrLwr : collation->StrUpr)(collation, characters.data());
  return String::Adopt(std::move(characters));
}

Result<ExpressionValue> ChangeCase(Opcode opcode, ValueStack& stack) {
  return ExpressionValue::OfText(TRY(WithCase(opcode.Code(), TRY(stack.PopText()))));
}

Result<ExpressionValue> MatchPattern(Opcode, ValueStack& stack) {
  const String text = TRY(stack.PopText());
  const String pattern = TRY(stack.PopText());
  auto* collation = TRY(RequireProtocol<uefi::UnicodeCollation>());
  return ExpressionValue::Boolean(collation->MetaiMatch(collation, text.CString(), pattern.CString()));
}

Result<ExpressionValue> ConvertToUint(Opcode, ValueStack& stack) {
  const auto value = TRY(stack.Pop());
  if (value.IsNumeric()) return ExpressionValue::Uint64(value.Number);
  if (!value.IsString()) return Status::Unsupported;
  constexpr StringView Prefix = u"0X";
  const String capitals = TRY(WithCase(Op::ToUpper, value.Text));
  const size_t start = capitals.View().find(Prefix);
  if (start == StringView::npos) return ExpressionValue::Uint64(0);
  return ExpressionValue::Uint64(WStrToNumber(capitals.View().substr(start + Prefix.size()), 16));
}

Result<ExpressionValue> ConvertToString(Opcode opcode, ValueStack& stack) {
  auto value = TRY(stack.Pop());
  if (value.IsString()) return value;
  if (value.Type == ifr::ValueType::Boolean) return Text(value.Number != 0 ? u"True" : u"False");
  if (!value.IsInteger()) return Status::Unsupported;
  switch (FormatOf<NumberFormat>(opcode)) {
    case NumberFormat::Unsigned:
    case NumberFormat::Signed: return ExpressionValue::OfText(TRY(Format(u"%ld", value.Number)));
    case NumberFormat::LowerHex: return ExpressionValue::OfText(TRY(Format(u"%lx", value.Number)));
    case NumberFormat::UpperHex: return ExpressionValue::OfText(TRY(Format(u"%lX", value.Number)));
  }
  return Status::Unsupported;
}

Result<ExpressionValue> ConvertToBoolean(Opcode, ValueStack& stack) {
  const auto value = TRY(stack.Pop());
  if (value.IsNumeric()) return ExpressionValue::Boolean(value.Number != 0);
  if (value.Text == u"true" || value.Text == u"false") return ExpressionValue::Boolean(value.Text == u"true");
  return ExpressionValue{};
}

Result<ExpressionValue> Substring(Opcode, ValueStack& stack) {
  const uint64_t length = TRY(stack.PopInteger());
  const uint64_t start = TRY(stack.PopInteger());
  const String text = TRY(stack.PopText());
  return Text(text.View().substr(std::min(start, text.size()), length));
}

Result<ExpressionValue> FindText(Opcode opcode, ValueStack& stack) {
  const auto format = FormatOf<FindFormat>(opcode);
  if (format > FindFormat::CaseBlind) return Status::Unsupported;
  const uint64_t start = TRY(stack.PopInteger());
  String wanted = TRY(stack.PopText());
  String text = TRY(stack.PopText());
  if (format == FindFormat::CaseBlind) {
    wanted = TRY(WithCase(Op::ToUpper, wanted));
    text = TRY(WithCase(Op::ToUpper, text));
  }
  return ExpressionValue::Uint64(start < text.size() ? text.View().find(wanted, start) : StringView::npos);
}

Result<ExpressionValue> NthPiece(Opcode, ValueStack& stack) {
  uint64_t piecesToSkip = TRY(stack.PopInteger());
  const String delimiter = TRY(stack.PopText());
  const String text = TRY(stack.PopText());
  for (StringView rest = text;; --piecesToSkip) {
    const size_t end = delimiter.empty() ? StringView::npos : rest.find(delimiter);
    if (piecesToSkip == 0) return Text(rest.substr(0, end));
    if (end == StringView::npos) return Text({});
    rest.remove_prefix(end + delimiter.size());
  }
}

// The ranges are pairs of a lowest and a highest character.
bool InAnyRange(char16_t character, StringView ranges) {
  for (; ranges.size() >= 2; ranges.remove_prefix(2)) {
    if (character >= ranges[0] && character <= ranges[1]) return true;
  }
  return false;
}

Result<ExpressionValue> FindByRanges(Opcode opcode, ValueStack& stack) {
  uint64_t position = TRY(stack.PopInteger());
  const String ranges = TRY(stack.PopText());
  const String text = TRY(stack.PopText());
  if (position >= text.size()) return Status::Unsupported;
  const bool wantInside = FormatOf<SpanFormat>(opcode) == SpanFormat::FirstInside;
  while (position < text.size() && InAnyRange(text.View()[position], ranges) != wantInside) ++position;
  return ExpressionValue::Uint64(position);
}

Result<ExpressionValue> TextLength(Opcode, ValueStack& stack) {
  return ExpressionValue::Uint64(TRY(stack.PopText()).size());
}

Result<ExpressionValue> Concatenate(Opcode, ValueStack& stack) {
  // Doubling a text a few dozen times would otherwise use up the pool.
  constexpr size_t LongestText = 0x1'0000;
  const String right = TRY(stack.PopText());
  String text = TRY(stack.PopText());
  if (text.size() + right.size() > LongestText) return Status::OutOfResources;
  TRY(text.Append(right));
  return ExpressionValue::OfText(std::move(text));
}

}  // namespace

Operator FindTextOperator(Op code) {
  switch (code) {
    case Op::ToLower:
    case Op::ToUpper: return ChangeCase;
    case Op::Match: return MatchPattern;
    case Op::ToUint: return ConvertToUint;
    case Op::ToString: return ConvertToString;
    case Op::ToBoolean: return ConvertToBoolean;
    case Op::Mid: return Substring;
    case Op::Find: return FindText;
    case Op::Token: return NthPiece;
    case Op::Span: return FindByRanges;
    case Op::Length: return TextLength;
    case Op::Catenate: return Concatenate;
    default: return nullptr;
  }
}

}  // namespace tavrel
