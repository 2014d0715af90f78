#include "core/forms/nvar_store.h"

#include "base/byte_sum.h"
#include "base/flags.h"

namespace tavrel {
namespace {

enum class NvarFlag : uint8_t {
  AsciiName = 0x02,
  InlineGuid = 0x04,  // Otherwise a number in the table of GUIDs at the image's end.
  DataOnly = 0x08,    // An update of the record that links to it.
  Trailer = 0x10,
  Valid = 0x80,
};

struct NvarHeader {
  std::array<char, 4> Signature;
  uint16_t Size;
  std::array<uint8_t, 3> UpdateDistance;
  Flags<NvarFlag> Attributes;
};
static_assert(sizeof(NvarHeader) == 10);

constexpr std::array NvarSignature{'N', 'V', 'A', 'R'};
constexpr uint16_t ErasedSize = 0xFFFF;
constexpr uint8_t ErasedFlags = 0xFF;
constexpr uint32_t NoUpdate = 0xFFFFFF;
constexpr uint8_t TrailerHasChecksum = 0x01;
constexpr Status InvalidRecord = Status::VolumeCorrupted;

struct NvarRecord {
  Flags<NvarFlag> Attributes;
  std::optional<size_t> Update;  // Where the next record of its chain starts.
  Guid Vendor;
  ByteSpan Name;  // Without the terminator.
  ByteSpan Data;

  size_t CharacterSize() const { return Attributes.Has(NvarFlag::AsciiName) ? sizeof(char) : sizeof(char16_t); }
};

// The size field is all that is needed to step over a record, sound or not.
Result<ByteSpan> RecordBytes(ByteSpan image, size_t position) {
  const uint16_t size = TRY(ReadAt<NvarHeader>(image, position)).Size;
  if (size == ErasedSize || size <= sizeof(NvarHeader)) return InvalidRecord;
  return Slice(image, position, size);
}

// What lies between the header and the trailer.
Result<ByteSpan> CheckedBody(const NvarHeader& header, ByteSpan record) {
  const ByteSpan body = record.subspan(sizeof(NvarHeader));
  if (!header.Attributes.Has(NvarFlag::Trailer)) return body;

  const uint16_t trailerSize = TRY(ReadAt<uint16_t>(record, record.size() - sizeof(uint16_t)));
  if (trailerSize < sizeof(uint16_t) || trailerSize > body.size()) return InvalidRecord;
  if (header.Attributes.Has(NvarFlag::Valid) && (body.last(trailerSize).front() & TrailerHasChecksum) != 0) {
    const uint8_t sum = SumOfBytes(BytesOf(header.Size)) + header.Attributes.Raw() + SumOfBytes(body);
    if (sum != 0) return InvalidRecord;
  }
  return body.first(body.size() - trailerSize);
}

Result<Guid> ReadVendor(ByteReader& in, const NvarRecord& record, ByteSpan image) {
  if (record.Attributes.Has(NvarFlag::InlineGuid)) return in.Read<Guid>();
  const size_t fromEnd = (TRY(in.U8()) + 1) * sizeof(Guid);
  if (fromEnd > image.size()) return InvalidRecord;
  return ReadAt<Guid>(image.last(fromEnd));
}

Result<ByteSpan> ReadName(ByteReader& in, size_t characterSize) {
  const ByteSpan start = in.Rest();
  size_t size = 0;
  while (ReadPadded<char16_t>(TRY(in.Bytes(characterSize))) != 0) size += characterSize;
  return start.first(size);
}

Result<NvarRecord> ReadRecord(ByteSpan image, size_t position) {
  const ByteSpan bytes = TRY(RecordBytes(image, position));
  const auto header = TRY(ReadAt<NvarHeader>(bytes));
  if (header.Signature != NvarSignature || header.Attributes.Raw() == ErasedFlags) return InvalidRecord;

  NvarRecord record{.Attributes = header.Attributes};
  if (const auto distance = ReadPadded<uint32_t>(header.UpdateDistance); distance != NoUpdate) {
    if (distance < header.Size || distance >= image.size() - position) return InvalidRecord;
    record.Update = position + distance;
  }
  ByteReader in{TRY(CheckedBody(header, bytes))};
  if (!record.Attributes.Has(NvarFlag::DataOnly)) {
    record.Vendor = TRY(ReadVendor(in, record, image));
    record.Name = TRY(ReadName(in, record.CharacterSize()));
  }
  record.Data = in.Rest();
  return record;
}

bool NvarMatches(const NvarRecord& record, StringView name, const Guid& vendor) {
  if (!record.Attributes.Has(NvarFlag::Valid) || record.Attributes.Has(NvarFlag::DataOnly)) return false;
  if (record.Vendor != vendor) return false;
  return record.Attributes.Has(NvarFlag::AsciiName) ? std::ranges::equal(record.Name, name)
                                                    : SameBytes(record.Name, BytesOfAll(name));
}

ByteSpan NewestData(ByteSpan image, NvarRecord record) {
  while (record.Update) {
    const auto update = ReadRecord(image, *record.Update);
    if (!update) break;
    record = *update;
  }
  return record.Data;
}

}  // namespace

Result<ByteSpan> GetNvarVariable(ByteSpan image, StringView name, const Guid& vendor) {
  size_t position = 0;
  while (const auto bytes = RecordBytes(image, position)) {
    const auto record = ReadRecord(image, position);
    if (record && NvarMatches(*record, name, vendor)) return NewestData(image, *record);
    position += bytes->size();
  }
  return Status::NotFound;
}

}  // namespace tavrel
