#include "online/netrova/zip.h"

#include "core/inflate/inflate.h"

namespace tavrel {
namespace {

struct [[gnu::packed]] LocalFileHeader {
  static constexpr uint32_t Magic = 0x0403'4B50;
  static constexpr uint16_t Deflated = 8;

  uint32_t Signature;
  uint16_t VersionNeeded;
  uint16_t Options;
  uint16_t Method;
  uint32_t ModifiedAt;
  uint32_t Crc32;
  uint32_t CompressedSize;
  uint32_t Size;
  uint16_t NameLength;
  uint16_t ExtraLength;
};
static_assert(sizeof(LocalFileHeader) == 30);

}  // namespace

Result<Buffer> UnpackFirstZipEntry(ByteSpan archive) {
  ByteReader in{archive};
  const auto header = TRY(in.Read<LocalFileHeader>());
  if (header.Signature != LocalFileHeader::Magic || header.Method != LocalFileHeader::Deflated) {
    return Status::Unsupported;
  }
  TRY(in.Skip(size_t{header.NameLength} + header.ExtraLength));
  const ByteSpan packed = TRY(in.Bytes(header.CompressedSize));
  if (header.Size == 0 || header.Size > std::min(LargestZipContent, packed.size() * LargestInflateRatio)) {
    return Status::BadBufferSize;
  }

  auto file = TRY(Buffer::Uninitialized(header.Size));
  const Inflated inflated = InflateBuffer(file, packed);
  if (inflated.Outcome != InflateResult::Done || inflated.Produced != file.size()) return Status::CompromisedData;
  uint32_t crc = 0;
  TRY(gBS->CalculateCrc32(file.data(), file.size(), &crc));
  if (crc != header.Crc32) return Status::CrcError;
  return file;
}

}  // namespace tavrel
