#include "post/screen/sign_on.h"

#include "base/firmware_volume.h"
#include "base/format.h"
#include "base/protocol.h"
#include "core/hii/version.h"
#include "post/notices/board_cells.h"
#include "post/screen/messages.h"
#include "protocols/board_info.h"
#include "protocols/sign_on.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

constexpr size_t LongestLine = 256;
constexpr size_t LongestBanner = 63;

bool gBannerPending = true;

// Whether the line has no conversions but those that the version numbers can fill.
bool IsVersionFormat(AsciiView line) {
  constexpr size_t VersionNumbers = 3;
  constexpr size_t LongestWidth = AsciiView{"010"}.size();
  size_t conversions = 0;
  for (size_t at = line.find('%'); at != line.npos; at = line.find('%')) {
    line.remove_prefix(at + 1);
    const size_t letter = line.find_first_not_of("0123456789");
    if (letter > LongestWidth || !AsciiView{"dixX"}.contains(line[letter])) return false;
    ++conversions;
  }
  return conversions <= VersionNumbers;
}

// The keys to press come with the warning then.
bool IsWarningPending() {
  return ReadBoardCell(BoardCell::ClockNotSet) != 0 || ReadBoardCell(BoardCell::DefaultsLoaded) != 0;
}

}  // namespace

Result<List<String>> ParseSignOn(ByteSpan section) {
  ByteReader in{section};
  const auto header = TRY(in.Read<SignOnHeader>());
  if (header.Marker != SignOnHeader::ExpectedMarker || header.Version < SignOnHeader::OldestVersion) {
    return Status::IncompatibleVersion;
  }
  const AsciiView first = TRY(in.TerminatedAscii()).substr(0, LongestLine);
  const AsciiView second = AsciiFromBytes(in.Rest()).substr(0, LongestLine);

  String version = TRY(Widen(first));
  if (IsVersionFormat(first)) version = TRY(FormatVersionLine(version));
  version.Truncate(LongestLine);

  List<String> lines;
  TRY(lines.Append(std::move(version)));
  TRY(lines.Append(TRY(Widen(second))));
  return lines;
}

Status PrintSignOn() {
  const auto section = ReadFvSubtypeSection(SignOnFileGuid, SignOnSectionGuid);
  if (!section) return DisplayPostMessage(TRY(FormatVersionLine(ConsoleString(Str::VersionLine))));
  const auto lines = TRY(ParseSignOn(*section));
  for (const String& line : lines) TRY(DisplayPostMessage(line));
  return Status::Success;
}

bool ShowPostBanner() {
  const auto* board = LocateProtocol<BoardInfoProtocol>();
  if (board == nullptr || !std::exchange(gBannerPending, false)) return false;
  std::array<char16_t, LongestBanner + 1> banner;
  UnicodeSPrint(banner, u"%a UEFI %a", board->BoardName, board->FirmwareVersion);
  DisplayPostMessage(FieldText(banner));
  if (!IsWarningPending()) DisplayPostMessage(ConsoleString(Str::PostKeyPrompt));
  return false;
}

}  // namespace tavrel
