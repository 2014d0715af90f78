/*
 * Breaks a label into lines at its CR and LF characters; several breaks between two texts count as
 * one.
 */
#include "board/boarvix/components/labels.h"

namespace tavrel {

void BoarvixChipLabel::Describe(InfoLines& lines, Audience) const {
  constexpr StringView LineEnds = u"\r\n";
  for (StringView rest = lines.Label(); !rest.empty();) {
    const size_t end = rest.find_first_of(LineEnds);
    lines.Add(u"%s", rest.substr(0, end));
    rest.remove_prefix(std::min(rest.find_first_not_of(LineEnds, end), rest.size()));
  }
}

}  // namespace tavrel
