// The numbered variables: Boot####, Driver#### and Key####; and the lists that put them in order.
#pragma once

#include "base/string.h"
#include "base/variable.h"

namespace tavrel {

enum class OptionKind { Boot, Driver, Key };

class OptionVariable {
 public:
  // Under its usual name.
  OptionVariable(OptionKind kind, uint16_t number);
  // Names are taken in any case.
  static std::optional<OptionVariable> FromName(StringView name);

  OptionKind Kind() const { return kind_; }
  uint16_t Number() const { return number_; }
  VariableName Identity() const { return GlobalVariable(name_.data()); }
  Result<Buffer> Read() const { return GetVariableAlloc(Identity()); }

 private:
  OptionKind kind_;
  uint16_t number_;
  std::array<char16_t, std::size(u"Driver0000")> name_{};
};

// Appends all that there are, in the order of the variable store. After a failure those found so far stay. Another
// vendor lists the variables of those names under it.
Status ListOptionVariables(List<OptionVariable>& found, const Guid& vendor = uefi::GlobalVariableGuid);

inline constexpr VariableName BootOrderVariable = GlobalVariable(u"BootOrder");
inline constexpr VariableName DriverOrderVariable = GlobalVariable(u"DriverOrder");
inline constexpr VariableName BootNextVariable = GlobalVariable(u"BootNext");

// What BootNext asks of the next boot: one option, or, in a variable of another size than 2 bytes, none.
struct BootNextRequest {
  std::optional<uint16_t> Number;
};
// Nothing while there is no BootNext.
std::optional<BootNextRequest> ReadBootNextRequest();
// The option asked for at the next boot.
std::optional<uint16_t> ReadBootNext();

using OptionOrder = List<uint16_t>;

// An odd last byte is left out.
Result<OptionOrder> ParseOptionOrder(ByteSpan bytes);
// A missing variable is an empty order.
Result<OptionOrder> ReadOptionOrder(const VariableName& variable);
Status WriteOptionOrder(const VariableName& variable, std::span<const uint16_t> order);

}  // namespace tavrel
