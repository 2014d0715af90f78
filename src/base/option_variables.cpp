#include "base/option_variables.h"

#include "base/format.h"

namespace tavrel {
namespace {

constexpr size_t NumberDigits = 4;
constexpr size_t UsualNameLength = 40;

constexpr StringView PrefixOf(OptionKind kind) {
  constexpr std::array<StringView, 3> Prefixes{u"Boot", u"Driver", u"Key"};
  return Prefixes[std::to_underlying(kind)];
}

// Replaces a variable's name and vendor with the next one's; Status::NotFound after the last.
Status StepToNextVariable(List<char16_t>& name, Guid& vendor) {
  size_t size = name.size() * sizeof(char16_t);
  const Status status = gRT->GetNextVariableName(&size, name.data(), &vendor);
  if (status != Status::BufferTooSmall) return status;
  TRY(name.Resize(size / sizeof(char16_t) + 1));
  return gRT->GetNextVariableName(&size, name.data(), &vendor);
}

}  // namespace

OptionVariable::OptionVariable(OptionKind kind, uint16_t number) : kind_{kind}, number_{number} {
  UnicodeSPrint(name_, u"%s%04X", PrefixOf(kind), number);
}

std::optional<OptionVariable> OptionVariable::FromName(StringView name) {
  if (name.size() < NumberDigits) return std::nullopt;
  const StringView prefix = name.substr(0, name.size() - NumberDigits);
  const StringView digits = name.substr(prefix.size());
  if (!std::ranges::all_of(digits, [](char16_t digit) { return HexDigitValue(digit).has_value(); })) {
    return std::nullopt;
  }
  for (const OptionKind kind : {OptionKind::Boot, OptionKind::Driver, OptionKind::Key}) {
    if (!std::ranges::equal(prefix, PrefixOf(kind), {}, ToUpper<char16_t>, ToUpper<char16_t>)) continue;
    OptionVariable variable{kind, static_cast<uint16_t>(WStrToNumber(digits, 16))};
    SetFieldText(variable.name_, name);
    return variable;
  }
  return std::nullopt;
}

Status ListOptionVariables(List<OptionVariable>& found, const Guid& wanted) {
  auto name = TRY(List<char16_t>::WithSize(UsualNameLength));
  Guid vendor{};
  for (;;) {
    const Status status = StepToNextVariable(name, vendor);
    if (IsError(status)) return status == Status::NotFound ? Status::Success : status;
    if (vendor != wanted) continue;
    if (const auto variable = OptionVariable::FromName(name.data())) TRY(found.Append(*variable));
  }
}

Result<OptionOrder> ParseOptionOrder(ByteSpan bytes) {
  auto order = TRY(OptionOrder::Uninitialized(bytes.size() / sizeof(uint16_t)));
  CopyBytes({reinterpret_cast<uint8_t*>(order.data()), BytesOfAll(order).size()}, bytes);
  return order;
}

Result<OptionOrder> ReadOptionOrder(const VariableName& variable) {
  const auto stored = GetVariableAlloc(variable);
  if (stored) return ParseOptionOrder(*stored);
  if (stored.Error() == Status::NotFound) return OptionOrder{};
  return stored.Error();
}

std::optional<BootNextRequest> ReadBootNextRequest() {
  const auto stored = GetVariableAlloc(BootNextVariable);
  if (!stored) return std::nullopt;
  if (stored->size() != sizeof(uint16_t)) return BootNextRequest{};
  return BootNextRequest{ReadPadded<uint16_t>(*stored)};
}

std::optional<uint16_t> ReadBootNext() {
  const auto request = ReadBootNextRequest();
  return request ? request->Number : std::nullopt;
}

Status WriteOptionOrder(const VariableName& variable, std::span<const uint16_t> order) {
  return SetVariable(variable, uefi::VariableAttribute::Persistent, BytesOfAll(order));
}

}  // namespace tavrel
