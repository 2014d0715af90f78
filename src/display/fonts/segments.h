// Lines whose escape sequences change the colour or the position of what follows.
#pragma once

#include "base/string.h"
#include "uefi/types.h"

namespace tavrel {

struct TextSegment {
  StringView Text;
  Pixel Color;
  std::optional<uint32_t> Column;  // Where a `p` directive puts it; otherwise it follows the segment before.
};

// The stretches of text between the escapes, as views of `line`. A line without escapes is one segment.
Result<List<TextSegment>> SplitTextByAttributes(StringView line, Pixel defaultColor);

// The characters that are drawn: no escapes, and no width markers.
Result<String> JoinWrappedLines(StringView text);
// Those of the first segment, without spaces at the end.
Result<String> GetFirstWrappedLine(StringView text);

}  // namespace tavrel
