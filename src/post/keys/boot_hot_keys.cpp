#include "post/keys/boot_hot_keys.h"

#include "uefi/boot_manager.h"
#include "uefi/simple_text_input_ex.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

constexpr VariableName BootOptionSupportVariable = GlobalVariable(u"BootOptionSupport");

constinit List<BootHotKeyEntry> gBootHotKeys;

uint32_t ShiftPatternOf(const uefi::KeyOptionHeader& header) {
  using namespace uefi::ShiftState;
  constexpr std::array ByModifierBit{AnyShift, AnyControl, AnyAlt, AnyLogo, Menu, SystemRequest};
  uint32_t pattern = Valid;
  for (size_t bit = 0; bit < ByModifierBit.size(); ++bit) {
    if ((header.Modifiers >> bit & 1) != 0) pattern |= ByModifierBit[bit];
  }
  return pattern;
}

Status RegisterBootHotKey(const OptionVariable& variable) {
  const auto hotKey = TRY(ParseKeyOption(TRY(variable.Read())));
  const auto option = TRY(OptionVariable{OptionKind::Boot, hotKey.BootOption}.Read());
  uint32_t crc = 0;
  TRY(gBS->CalculateCrc32(option.data(), option.size(), &crc));
  if (crc == 0 || crc != hotKey.BootOptionCrc) return Status::CrcError;
  return gBootHotKeys.Append(hotKey);
}

void PublishHotKeySupport() {
  uint32_t attributes = uefi::VariableAttribute::UntilReset;
  const uint32_t support = GetVariable<uint32_t>(BootOptionSupportVariable, &attributes).ValueOr(0);
  SetVariable(BootOptionSupportVariable, attributes, BytesOf(support | uefi::KeyOptionsSupported));
}

}  // namespace

Result<BootHotKeyEntry> ParseKeyOption(ByteSpan bytes) {
  ByteReader in{bytes};
  const auto header = TRY(in.Read<uefi::KeyOptionHeader>());
  BootHotKeyEntry hotKey{
      .ShiftState = ShiftPatternOf(header), .BootOption = header.BootOption, .BootOptionCrc = header.BootOptionCrc};
  for (size_t i = 0; i < header.KeyCount; ++i) {
    const auto key = TRY(in.Read<uefi::InputKey>());
    hotKey.ScanCode |= std::to_underlying(key.Scan);
    hotKey.Character |= key.Char;
  }
  return hotKey;
}

void LoadBootHotKeys() {
  PublishHotKeySupport();
  List<OptionVariable> variables;
  ListOptionVariables(variables);
  RegisterBootHotKeys(variables);
}

void RegisterBootHotKeys(std::span<const OptionVariable> variables) {
  gBootHotKeys.Clear();
  for (const OptionVariable& variable : variables) {
    if (variable.Kind() == OptionKind::Key) RegisterBootHotKey(variable);
  }
}

std::optional<uint16_t> FindBootHotKey(const ExtendedKeyRecord& key) {
  for (const BootHotKeyEntry& hotKey : gBootHotKeys) {
    if (hotKey.ScanCode == key.ScanCode && hotKey.Character == key.Character &&
        MatchKeyShiftState(key.ShiftState, hotKey.ShiftState)) {
      return hotKey.BootOption;
    }
  }
  return std::nullopt;
}

}  // namespace tavrel
