#include "board/profiles/profile_file.h"

#include "base/byte_sum.h"
#include "base/format.h"

namespace tavrel {
namespace {

constexpr uint8_t FileFormat = 2;

ProfileFileHeader HeaderOf(const BoardInfoProtocol& board) {
  ProfileFileHeader header{.Format = FileFormat};
  SetFieldText(header.Model, board.BoardName);
  SetFieldText(header.FirmwareVersion, board.FirmwareVersion);
  const FirmwareIdentity& identity = board.Identity;
  AsciiSPrint(header.ProfileVersion, "%d.%d.%d", uint16_t{identity.ProfileVersionMajor}, identity.ProfileVersionMinor,
              identity.ProfileVersionPatch);
  return header;
}

}  // namespace

Result<Buffer> BuildProfileFile(const BoardInfoProtocol& board, AsciiView name, ByteSpan settings) {
  ProfileFileHeader header = HeaderOf(board);
  SetFieldText(header.Name, name);
  header.SettingsLength = static_cast<uint16_t>(settings.size());
  header.Checksum -= SumOfBytes(BytesOf(header)) + SumOfBytes(settings);

  auto file = TRY(Buffer::CopyOf(BytesOf(header)));
  TRY(file.AppendAll(settings));
  TRY(file.Resize(std::max(file.size(), UsualProfileFileSize)));
  return file;
}

Result<ProfileFile> ParseProfileFile(ByteSpan file) {
  // The sum alone would not show that some of the zeros are missing.
  if (file.size() < UsualProfileFileSize) return Truncated;
  if (SumOfBytes(file) != 0) return Status::CrcError;
  ByteReader in{file};
  const auto header = TRY(in.Read<ProfileFileHeader>());
  return ProfileFile{header, in.Rest()};
}

bool IsMadeBy(const ProfileFileHeader& header, const BoardInfoProtocol& board) {
  const ProfileFileHeader own = HeaderOf(board);
  return FieldText(header.Model) == FieldText(own.Model) &&
         FieldText(header.FirmwareVersion) == FieldText(own.FirmwareVersion);
}

}  // namespace tavrel
