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

struct [[gnu::packed]] DirectoryEntry {
  static constexpr uint32_t Magic = 0x0201'4B50;

  uint32_t Signature;
  uint16_t VersionMadeBy;
  uint16_t VersionNeeded;
  uint16_t Options;
  uint16_t Method;
  uint32_t ModifiedAt;
  uint32_t Crc32;
  uint32_t CompressedSize;
  uint32_t Size;
  uint16_t NameLength;
  uint16_t ExtraLength;
  uint16_t CommentLength;
  uint16_t FirstDisk;
  uint16_t InternalAttributes;
  uint32_t ExternalAttributes;
  uint32_t LocalHeaderOffset;
};
static_assert(sizeof(DirectoryEntry) == 46);

struct [[gnu::packed]] EndRecord {
  static constexpr uint32_t Magic = 0x0605'4B50;

  uint32_t Signature;
  uint16_t Disk;
  uint16_t DirectoryDisk;
  uint16_t EntriesOnDisk;
  uint16_t Entries;
  uint32_t DirectorySize;
  uint32_t DirectoryOffset;
  uint16_t CommentLength;
};
static_assert(sizeof(EndRecord) == 22);

// Stands right before the end record of an archive whose sizes outgrow its fields, which then say only that.
struct [[gnu::packed]] Zip64EndLocator {
  static constexpr uint32_t Magic = 0x0706'4B50;

  uint32_t Signature;
  uint32_t Disk;
  uint64_t EndRecordOffset;
  uint32_t Disks;
};
static_assert(sizeof(Zip64EndLocator) == 20);

constexpr uint16_t LongestComment = 0xFFFF;
constexpr uint16_t OutgrownCount = 0xFFFF;
constexpr uint32_t Outgrown = 0xFFFF'FFFF;

constexpr Status NotWhole = Status::CompromisedData;

template <PlainData T>
Result<T> ReadFrom(ZipSource& archive, uint64_t offset) {
  T value;
  TRY(archive.ReadAt(offset, MutableBytesOf(value)));
  return value;
}

// The end record is the last one whose comment reaches exactly to the end of the archive. Answers where it is, too.
Result<std::pair<EndRecord, uint64_t>> FindEndRecord(ZipSource& archive) {
  const uint64_t size = archive.Size();
  if (size < sizeof(EndRecord)) return NotWhole;
  const size_t tailSize = std::min<uint64_t>(size, sizeof(EndRecord) + LongestComment);
  auto tail = TRY(Buffer::Uninitialized(tailSize));
  TRY(archive.ReadAt(size - tailSize, tail));
  for (size_t at = tailSize - sizeof(EndRecord) + 1; at-- > 0;) {
    const auto record = TRY(ReadAt<EndRecord>(tail, at));
    if (record.Signature == EndRecord::Magic && at + sizeof(EndRecord) + record.CommentLength == tailSize) {
      return std::pair{record, size - tailSize + at};
    }
  }
  return NotWhole;
}

// An entry's header and data lie before the directory. Of one whose sizes outgrow their fields, only what they can
// tell is checked.
Status CheckEntryFits(ZipSource& archive, const DirectoryEntry& entry, uint64_t directoryOffset) {
  if (entry.LocalHeaderOffset == Outgrown) return Status::Success;
  const uint64_t headerEnd = uint64_t{entry.LocalHeaderOffset} + sizeof(LocalFileHeader);
  if (headerEnd > directoryOffset) return NotWhole;
  const auto header = TRY(ReadFrom<LocalFileHeader>(archive, entry.LocalHeaderOffset));
  if (header.Signature != LocalFileHeader::Magic) return NotWhole;
  if (entry.CompressedSize == Outgrown) return Status::Success;
  const uint64_t dataEnd = headerEnd + header.NameLength + header.ExtraLength + entry.CompressedSize;
  return dataEnd <= directoryOffset ? Status::Success : NotWhole;
}

Status CheckDirectory(ZipSource& archive, const EndRecord& end) {
  if (end.DirectorySize > LargestZipContent) return NotWhole;
  auto directory = TRY(Buffer::Uninitialized(end.DirectorySize));
  TRY(archive.ReadAt(end.DirectoryOffset, directory));
  ByteReader in{directory};
  for (uint32_t index = 0; index < end.Entries; ++index) {
    const auto entry = in.Read<DirectoryEntry>();
    if (!entry || entry->Signature != DirectoryEntry::Magic) return NotWhole;
    if (IsError(in.Skip(size_t{entry->NameLength} + entry->ExtraLength + entry->CommentLength))) return NotWhole;
    TRY(CheckEntryFits(archive, *entry, end.DirectoryOffset));
  }
  return in.AtEnd() ? Status::Success : NotWhole;
}

class BytesSource final : public ZipSource {
 public:
  explicit BytesSource(ByteSpan bytes) : bytes_{bytes} {}

  uint64_t Size() const override { return bytes_.size(); }
  Status ReadAt(uint64_t offset, MutableByteSpan bytes) override {
    const auto part = offset <= bytes_.size() ? Slice(bytes_, offset, bytes.size()) : Result<ByteSpan>{NotWhole};
    if (!part) return NotWhole;
    CopyBytes(bytes, *part);
    return Status::Success;
  }

 private:
  ByteSpan bytes_;
};

class FileSource final : public ZipSource {
 public:
  FileSource(File& file, uint64_t size) : file_{file}, size_{size} {}

  uint64_t Size() const override { return size_; }
  Status ReadAt(uint64_t offset, MutableByteSpan bytes) override {
    TRY(file_.SetPosition(offset));
    return TRY(file_.Read(bytes)) == bytes.size() ? Status::Success : NotWhole;
  }

 private:
  File& file_;
  uint64_t size_;
};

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

Status CheckZipIsWhole(ZipSource& archive) {
  const auto [end, endOffset] = TRY(FindEndRecord(archive));
  if (end.Entries == OutgrownCount || end.DirectorySize == Outgrown || end.DirectoryOffset == Outgrown) {
    if (endOffset < sizeof(Zip64EndLocator)) return NotWhole;
    const auto locator = TRY(ReadFrom<Zip64EndLocator>(archive, endOffset - sizeof(Zip64EndLocator)));
    const bool located = locator.Signature == Zip64EndLocator::Magic && locator.EndRecordOffset < endOffset;
    return located ? Status::Success : NotWhole;
  }
  if (end.Disk != 0 || end.DirectoryDisk != 0 || end.EntriesOnDisk != end.Entries) return NotWhole;
  if (uint64_t{end.DirectoryOffset} + end.DirectorySize > endOffset) return NotWhole;
  return CheckDirectory(archive, end);
}

Status CheckZipIsWhole(ByteSpan archive) {
  BytesSource source{archive};
  return CheckZipIsWhole(source);
}

Status CheckZipIsWhole(File& archive) {
  FileSource source{archive, TRY(archive.Info()).Size};
  return CheckZipIsWhole(source);
}

}  // namespace tavrel
