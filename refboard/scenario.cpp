#include "refboard/scenario.h"

#include <charconv>

#include "refboard/log.h"

namespace tavrel::refboard {
namespace {

AsciiView gScenario;

AsciiView Trimmed(AsciiView text) {
  constexpr AsciiView Blanks = " \t\r";
  text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
  return text.substr(0, text.find_last_not_of(Blanks) + 1);
}

std::optional<bool> ParseFlag(AsciiView text) {
  if (text != "yes" && text != "no") return std::nullopt;
  return text == "yes";
}

template <typename T>
T ScenarioValue(AsciiView key, T fallback, std::optional<T> (*parse)(AsciiView)) {
  const AsciiView text = ScenarioText(key);
  if (text.empty()) return fallback;
  const auto value = parse(text);
  if (!value) Log("scenario: %a cannot be \"%a\"", key, text);
  return value.value_or(fallback);
}

}  // namespace

void UseScenario(AsciiView text) { gScenario = text; }

AsciiView ScenarioText(AsciiView key, AsciiView fallback) {
  AsciiView value = fallback;
  for (AsciiView rest = gScenario; !rest.empty();) {
    AsciiView line = TakeUntil(rest, '\n');
    if (Trimmed(TakeUntil(line, '=')) == key) value = Trimmed(line);
  }
  return value;
}

uint64_t ScenarioNumber(AsciiView key, uint64_t fallback) { return ScenarioValue(key, fallback, ParseScenarioNumber); }

bool ScenarioFlag(AsciiView key, bool fallback) { return ScenarioValue(key, fallback, ParseFlag); }

AsciiView TakeListItem(AsciiView& list) { return Trimmed(TakeUntil(list, ',')); }

std::optional<uint64_t> ParseScenarioNumber(AsciiView text) {
  constexpr AsciiView HexPrefix = "0x";
  const bool hex = text.starts_with(HexPrefix);
  if (hex) text.remove_prefix(HexPrefix.size());
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value, hex ? 16 : 10);
  if (error != std::errc{} || end != text.end()) return std::nullopt;
  return value;
}

}  // namespace tavrel::refboard
