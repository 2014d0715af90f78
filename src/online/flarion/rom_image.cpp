#include "online/flarion/rom_image.h"

#include <numeric>

#include "base/format.h"
#include "base/protocol.h"
#include "protocols/board_info.h"
#include "protocols/flarion.h"

namespace tavrel {
namespace {

// A file of just this size is a capsule, and has no trailer.
constexpr size_t CapsuleFileSize = FlashSize + 0x1000;

struct CapsuleHeader {
  static constexpr Guid Id = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  Guid Kind;
  std::array<uint8_t, 12> Reserved;
  uint16_t ImageOffset;
};
static_assert(offsetof(CapsuleHeader, ImageOffset) == 28);

struct [[gnu::packed]] Trailer {
  std::array<char, 8> Signature;
  uint8_t Reserved1;
  char Blank;
  uint32_t ImageOffset;
  std::array<uint8_t, 17> Reserved2;
  uint8_t Checksum;  // The sum of the bytes before it.
};
static_assert(sizeof(Trailer) == 32);

constexpr size_t HighestIdentityOffset = 0xFF'FFC0;
constexpr size_t LowestIdentityOffset = 0xE0'0001;

Result<ByteSpan> ImageFrom(ByteSpan bytes, size_t offset) {
  TRY(Slice(bytes, offset, FlashSize));
  return bytes.subspan(offset);
}

Result<ByteSpan> UnwrapRomImageTrailer(ByteSpan file) {
  if (file.size() <= FlashSize || file.size() == CapsuleFileSize) return ImageFrom(file, 0);
  const ByteSpan end = file.last(sizeof(Trailer));
  const auto trailer = TRY(ReadAt<Trailer>(end));
  const uint8_t sum = std::accumulate(end.begin(), end.end() - 1, 0);
  if (FieldText(trailer.Signature) != "#NrvFL12" || trailer.Blank != ' ' || trailer.Checksum != sum) {
    return Status::Unsupported;
  }
  return ImageFrom(file.first(file.size() - sizeof(Trailer)), trailer.ImageOffset);
}

Result<FirmwareIdentity> FindIdentity(ByteSpan image, const FirmwareIdentity& board) {
  TRY(Slice(image, 0, FlashSize));
  const uint8_t* bytes = image.data();
  for (size_t offset = HighestIdentityOffset; offset >= LowestIdentityOffset; --offset) {
    if (bytes[offset] == static_cast<uint8_t>(board.Signature[0]) &&
        SameBytes(image.subspan(offset, board.Signature.size()), BytesOf(board.Signature))) {
      return ReadAt<FirmwareIdentity>(image, offset);
    }
  }
  return Status::NotFound;
}

}  // namespace

// The two characters count as signed numbers.
FirmwareVersion FirmwareVersion::Of(char letter, uint8_t major, uint8_t minor, char suffix) {
  return {(uint32_t{static_cast<uint8_t>(letter)} << 24) + (major << 16) + (minor << 8) + static_cast<int8_t>(suffix)};
}

bool ImageVersions::AcceptsRunningFirmware() const { return GetCurrentFirmwareVersion().Rank() >= Minimum.Rank(); }

FirmwareVersion GetCurrentFirmwareVersion() {
  const auto* board = LocateProtocol<BoardInfoProtocol>();
  if (board == nullptr) return {};
  const FirmwareIdentity& running = board->Identity;
  return FirmwareVersion::Of(0, running.VersionMajor, running.VersionMinor, running.VersionSuffix);
}

Result<ByteSpan> UnwrapRomImage(ByteSpan file) {
  const ByteSpan image = TRY(UnwrapRomImageTrailer(file));
  const auto capsule = TRY(ReadAt<CapsuleHeader>(image));
  return capsule.Kind == CapsuleHeader::Id ? ImageFrom(image, capsule.ImageOffset) : image;
}

Result<ImageVersions> GetImageFirmwareVersion(ByteSpan image) {
  const auto* board = LocateProtocol<BoardInfoProtocol>();
  if (board == nullptr) return Status::ProtocolError;
  const FirmwareIdentity found = TRY(FindIdentity(image, board->Identity));
  if (found.Model != board->Identity.Model) return Status::NotFound;
  return ImageVersions{
      .Own = FirmwareVersion::Of(found.VersionLetter, found.VersionMajor, found.VersionMinor, found.VersionSuffix),
      .Minimum = FirmwareVersion::Of(0, found.MinimumMajor, found.MinimumMinor, 0)};
}

Result<String> FormatRomDisplayName(StringView path, FirmwareVersion version) {
  const char16_t suffix = version.Suffix();
  return Format(u"%s (%c%d.%02d%s)", path, char16_t{version.Letter()}, version.Major(), version.Minor(),
                StringView{&suffix, suffix > u'0' ? 1U : 0U});
}

Result<RomImage> RomImage::Unwrap(Buffer file) {
  const ByteSpan image = TRY(UnwrapRomImage(file));
  return RomImage{std::move(file), image};
}

void RomImage::KeepEnd() { image_ = image_.last(FlashSize); }

Status RomImage::MoveTo(const uint8_t* start) {
  const size_t offset = reinterpret_cast<uintptr_t>(start) - reinterpret_cast<uintptr_t>(file_.data());
  if (start == nullptr) return Status::ProtocolError;
  image_ = offset < file_.size() ? TRY(Slice(file_, offset, FlashSize)) : ByteSpan{start, FlashSize};
  return Status::Success;
}

}  // namespace tavrel
