// What the board and its running firmware are called. It has no functions, and Tavrel only reads it.
#pragma once

#include "uefi/types.h"

namespace tavrel {

// A firmware image holds the same block, and the signature is how to find it there.
struct [[gnu::packed]] FirmwareIdentity {
  std::array<char, 8> Signature;
  std::array<uint8_t, 2> Reserved1;
  std::array<char, 32> Model;
  char VersionLetter;
  uint8_t VersionMajor;
  uint8_t VersionMinor;
  char VersionSuffix;
  uint16_t ProfileVersionMajor;
  uint8_t ProfileVersionMinor;
  uint8_t ProfileVersionPatch;
  std::array<uint8_t, 5> Reserved2;
  // In an image: the oldest firmware that may be updated with it.
  uint8_t MinimumMajor;
  uint8_t MinimumMinor;
  std::array<uint8_t, 7> Reserved3;
};
static_assert(sizeof(FirmwareIdentity) == 64);

struct BoardInfoProtocol {
  static constexpr Guid Id = "3A71B245-DDAF-4E03-A9FC-D98F6F83289D"_guid;

  uint8_t Reserved;
  FirmwareIdentity Identity;
  // As the POST banner shows them.
  const char* BoardName;
  const char* FirmwareVersion;
};
static_assert(sizeof(BoardInfoProtocol) == 88);

}  // namespace tavrel
