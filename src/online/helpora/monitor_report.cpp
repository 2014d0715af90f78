#include "base/format.h"
#include "core/hii/language_codes.h"
#include "core/hii/strings.h"
#include "online/helpora/reports.h"

namespace tavrel {
namespace {

constexpr StringId LastMonitorString = 4095;

constexpr StringView Labels[] = {
    u"M/B Temperature",
    u"CPU Temperature",
    u"CPU Fan 1 Speed",
    u"CPU Fan 2 Speed",
    u"Chassis Fan 1 Speed",
    u"Chassis Fan 3 Speed",
    u"Chassis Fan 2 Speed",
    u"Power Fan Speed",
    u"CPU Input Voltage",
    u"DRAM Voltage",
    u"+ 12.00V",
    u"+ 1.05V",
    u"+ 3.30V",
};

using LabelIds = std::array<std::optional<StringId>, std::size(Labels)>;

// All in one walk, for each string costs the firmware a search.
LabelIds FindLabels(HiiHandle strings) {
  LabelIds ids;
  for (StringId id = 1; id <= LastMonitorString && std::ranges::count(ids, std::optional<StringId>{}) != 0; ++id) {
    const auto text = HiiGetString(strings, id, FallbackLanguage);
    if (!text) continue;
    const size_t index = std::ranges::find(Labels, text->View()) - Labels;
    if (index < ids.size() && !ids[index]) ids[index] = id;
  }
  return ids;
}

}  // namespace

Result<String> BuildHardwareMonitorText(HiiHandle monitorStrings) {
  String text = TRY(String::From(u"Hardware Monitor:\n"));
  if (monitorStrings == nullptr) return text;
  const LabelIds ids = FindLabels(monitorStrings);
  for (size_t index = 0; index < ids.size(); ++index) {
    if (!ids[index]) continue;
    const String value = HiiGetString(monitorStrings, *ids[index] + 1, FallbackLanguage).ValueOr({});
    TRY(text.Append(TRY(Format(u"%s%s\n", Labels[index], value.View()))));
  }
  return text;
}

}  // namespace tavrel
