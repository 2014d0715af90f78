// The volume file that holds our TrueType faces. tools/make_font_pack.py writes it.
#pragma once

#include "base/list.h"

namespace tavrel {

inline constexpr Guid FontPackGuid = "ACB93808-5A10-4A79-8446-9E7E5583E17C"_guid;

struct PackedFace {
  ByteSpan Data;
  // The characters that it serves, both included.
  char16_t First;
  char16_t Last;
};

// The faces are views of `pack`.
Result<List<PackedFace>> ParseFontPack(ByteSpan pack);

}  // namespace tavrel
