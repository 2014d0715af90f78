// A profile as a file: a header, the packed settings, and zeros up to a fixed size. All its bytes sum to zero.
#pragma once

#include "base/string.h"
#include "board/profiles/packed_settings.h"
#include "protocols/board_info.h"
#include "protocols/user_profiles.h"

namespace tavrel {

// The texts of a file that somebody else has made need not be terminated.
struct [[gnu::packed]] ProfileFileHeader {
  std::array<char, 32> Model;
  std::array<char, 8> FirmwareVersion;
  std::array<char, 15> ProfileVersion;  // Like the format and the length, only for the record.
  uint8_t Reserved1;
  uint8_t Format;
  uint8_t Checksum;
  uint16_t SettingsLength;
  std::array<uint8_t, 4> Reserved2;
  std::array<char, LongestProfileName + 1> Name;
};
static_assert(sizeof(ProfileFileHeader) == 85);

inline constexpr size_t UsualProfileFileSize = sizeof(ProfileFileHeader) + 0xF000;
inline constexpr size_t LargestProfileFile = sizeof(ProfileFileHeader) + LargestPackedSettings;

Result<Buffer> BuildProfileFile(const BoardInfoProtocol& board, AsciiView name, ByteSpan settings);

struct ProfileFile {
  ProfileFileHeader Header;
  ByteSpan Settings;  // With the zeros behind them.
};

// Fails for a file that is cut short or has a wrong sum.
Result<ProfileFile> ParseProfileFile(ByteSpan file);

// Whether the same firmware has written it, on the same model. Nothing else lays its settings out alike.
bool IsMadeBy(const ProfileFileHeader& header, const BoardInfoProtocol& board);

}  // namespace tavrel
