// A graphics console that tells the resolution of each of its text modes. It is installed as plain Simple Text Output.
#pragma once

#include "uefi/simple_text_output.h"

namespace tavrel {

#pragma pack(push, 1)
struct ConsoleModeRecord {
  uint32_t Mode;
  std::array<uint8_t, 8> Reserved4;
  uint32_t Width;
  uint32_t Height;
  std::array<uint8_t, 5> Reserved20;
};
#pragma pack(pop)
static_assert(sizeof(ConsoleModeRecord) == 25);

struct FullHdConsole {
  static constexpr std::array<char, 4> Magic{'H', 'S', 'D', 'T'};

  uefi::SimpleTextOutput Output;
  std::array<char, 4> Signature;
  // One record for each of the MaxMode modes.
  const ConsoleModeRecord* Modes;
  // Output.Mode must point here. That is how we know that an instance reaches this far before we read its signature.
  uefi::TextOutputMode Mode;
};

}  // namespace tavrel
