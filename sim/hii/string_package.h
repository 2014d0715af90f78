#pragma once

#include <optional>
#include <string>

#include "sim/buffers.h"

namespace tavrel::sim {

// The strings of one language, out of their binary form and back into it.
struct StringPackage {
  static Result<StringPackage> Decode(ByteSpan package);
  Bytes Encode() const;

  // The first of its codes; any others are its secondary languages.
  AsciiView PrimaryLanguage() const { return AsciiView{Language}.substr(0, Language.find(';')); }
  bool Speaks(AsciiView language) const;
  // Null for an id that it skips or does not reach.
  const std::u16string* Find(StringId id) const;

  std::string Language;
  // The first has id 1, and is by custom the language's name.
  std::vector<std::optional<std::u16string>> Strings;
};

}  // namespace tavrel::sim
