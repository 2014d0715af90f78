#include "online/drivolan/xml_tags.h"

#include "base/ascii_case.h"

namespace tavrel {
namespace {

bool EndsName(AsciiView rest) { return rest.empty() || AsciiView{"\" >"}.contains(rest.front()); }

// Takes what stands before the first token outside quotes off `text`, and the token too. It is `mark`, and then `name`
// as a whole word.
std::optional<AsciiView> TakeUntilToken(AsciiView& text, AsciiView mark, AsciiView name = {}) {
  bool quoted = false;
  for (size_t at = 0; at < text.size(); ++at) {
    quoted ^= text[at] == '"';
    if (quoted || !text.substr(at).starts_with(mark)) continue;
    const AsciiView word = text.substr(at + mark.size());
    if (!StartsWithAnyCase(word, name)) continue;
    const AsciiView rest = word.substr(name.size());
    if (mark == ">" || EndsName(rest)) return std::exchange(text, rest).substr(0, at);
  }
  return std::nullopt;
}

}  // namespace

std::optional<XmlElement> TakeXmlElement(AsciiView& text, AsciiView tag) {
  if (!TakeUntilToken(text, "<", tag)) return std::nullopt;
  const auto attributes = TakeUntilToken(text, ">");
  const auto content = TakeUntilToken(text, "</", tag);
  if (!attributes || !content || !TakeUntilToken(text, ">")) return std::nullopt;
  return XmlElement{*attributes, *content};
}

std::optional<AsciiView> GetXmlAttribute(AsciiView attributes, AsciiView name) {
  if (!TakeUntilToken(attributes, "", name)) return std::nullopt;
  TakeUntil(attributes, '"');
  if (!attributes.contains('"')) return std::nullopt;
  return TakeUntil(attributes, '"');
}

}  // namespace tavrel
