#include "sim/global_variables.h"

namespace tavrel::sim {
namespace {

using uefi::VariableAttribute::Persistent;
using uefi::VariableAttribute::UntilReset;

struct Rule {
  StringView Name;  // '#' stands for an upper-case hexadecimal digit
  uint32_t Attributes;
  size_t SizeUnit = 1;
  size_t LargestSize = SIZE_MAX;
};

constexpr Rule Rules[] = {
    {u"Boot####", Persistent},
    {u"BootCurrent", UntilReset, sizeof(uint16_t), sizeof(uint16_t)},
    {u"BootNext", Persistent, sizeof(uint16_t), sizeof(uint16_t)},
    {u"BootOrder", Persistent, sizeof(uint16_t)},
    {u"ConIn", Persistent},
    {u"ConInDev", UntilReset},
    {u"ConOut", Persistent},
    {u"ConOutDev", UntilReset},
    {u"Driver####", Persistent},
    {u"DriverOrder", Persistent, sizeof(uint16_t)},
    {u"ErrOut", Persistent},
    {u"ErrOutDev", UntilReset},
    {u"Key####", Persistent},
    {u"Lang", Persistent},
    {u"LangCodes", UntilReset},
    {u"OsIndications", Persistent, sizeof(uint64_t), sizeof(uint64_t)},
    {u"PlatformLang", Persistent},
    {u"SysPrep####", Persistent},
    {u"SysPrepOrder", Persistent, sizeof(uint16_t)},
    {u"Timeout", Persistent, sizeof(uint16_t), sizeof(uint16_t)},
};

bool Matches(StringView pattern, StringView name) {
  return std::ranges::equal(pattern, name, [](char16_t wanted, char16_t found) {
    return wanted == u'#' ? HexDigitValue(found) && found == ToUpper(found) : wanted == found;
  });
}

}  // namespace

const std::vector<Variable>& ProtectedGlobalVariables() {
  constexpr char Languages[] = "en;fr;en-US;fr-FR";
  constexpr uint64_t BootToFirmwareAndRecovery = 0x41;
  constexpr uint32_t KeysApplicationsAndSysPrep = 0x313;
  static const std::vector<Variable> variables{
      {u"PlatformLangCodes", uefi::GlobalVariableGuid, UntilReset, ToBytes(BytesOf(Languages))},
      {u"OsIndicationsSupported", uefi::GlobalVariableGuid, UntilReset, ToBytes(BytesOf(BootToFirmwareAndRecovery))},
      {u"BootOptionSupport", uefi::GlobalVariableGuid, UntilReset, ToBytes(BytesOf(KeysApplicationsAndSysPrep))},
  };
  return variables;
}

Status CheckGlobalVariableWrite(const Variable& wanted) {
  if (std::ranges::count(ProtectedGlobalVariables(), wanted.Name, &Variable::Name) != 0) return Status::WriteProtected;
  const Rule* rule = FindIf(Rules, [&](const Rule& it) { return Matches(it.Name, wanted.Name); });
  if (rule == nullptr) return Status::InvalidParameter;
  const size_t size = wanted.Value.size();
  if (size == 0) return Status::Success;
  const bool fits = wanted.Attributes == rule->Attributes && size % rule->SizeUnit == 0 && size <= rule->LargestSize;
  return fits ? Status::Success : Status::InvalidParameter;
}

}  // namespace tavrel::sim
