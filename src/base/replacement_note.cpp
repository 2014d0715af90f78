#include "base/replacement_note.h"

#include "base/byte_sum.h"
#include "base/bytes.h"

namespace tavrel {
namespace {

// The name follows, terminated, and then a byte that makes the sum of all zero.
struct NoteHeader {
  std::array<char, 8> Signature;
  uint64_t Attributes;
};
static_assert(sizeof(NoteHeader) == 16);
constexpr std::array<char, 8> NoteSignature{'T', 'A', 'V', 'R', 'E', 'L', 'R', 'N'};

bool IsPlainName(StringView name) { return !name.empty() && name != u"." && name != u".." && !name.contains(u'\\'); }

Result<ReplacementNote> Parse(ByteSpan bytes) {
  ByteReader in{bytes};
  const auto header = TRY(in.Read<NoteHeader>());
  String name = TRY(in.TerminatedString());
  TRY(in.Skip(1));
  if (header.Signature != NoteSignature || !in.AtEnd() || SumOfBytes(bytes) != 0 || !IsPlainName(name)) {
    return Status::VolumeCorrupted;
  }
  return ReplacementNote{std::move(name), header.Attributes};
}

}  // namespace

Result<Buffer> EncodeReplacementNote(StringView name, uint64_t attributes) {
  const String terminated = TRY(String::From(name));
  auto note = TRY(Buffer::CopyOf(BytesOf(NoteHeader{NoteSignature, attributes})));
  TRY(note.AppendAll(terminated.BytesWithTerminator()));
  TRY(note.Append(static_cast<uint8_t>(-SumOfBytes(note))));
  return note;
}

Result<ReplacementNote> ParseReplacementNote(ByteSpan bytes) {
  auto note = Parse(bytes);
  if (!note && note.Error() != Status::OutOfResources) return Status::VolumeCorrupted;
  return note;
}

}  // namespace tavrel
