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
constexpr std::array<char, 8> MarkSignature{'T', 'A', 'V', 'R', 'E', 'L', 'F', 'M'};

bool IsPlainName(StringView name) { return !name.empty() && name != u"." && name != u".." && !name.contains(u'\\'); }

bool IsFolderBelowRoot(StringView path) {
  if (path.empty()) return true;
  while (!path.empty()) {
    const bool last = !path.contains(u'\\');
    if (!IsPlainName(TakeUntil(path, u'\\')) || (path.empty() && !last)) return false;
  }
  return true;
}

Result<Buffer> Encode(const std::array<char, 8>& signature, StringView text, uint64_t attributes) {
  const String terminated = TRY(String::From(text));
  auto record = TRY(Buffer::CopyOf(BytesOf(NoteHeader{signature, attributes})));
  TRY(record.AppendAll(terminated.BytesWithTerminator()));
  TRY(record.Append(static_cast<uint8_t>(-SumOfBytes(record))));
  return record;
}

struct Record {
  NoteHeader Header;
  String Text;
};

// Only a failure to find memory says nothing about the bytes.
Result<Record> Parse(ByteSpan bytes, const std::array<char, 8>& signature) {
  ByteReader in{bytes};
  auto header = in.Read<NoteHeader>();
  auto text = header ? in.TerminatedString() : header.Error();
  if (!text && text.Error() == Status::OutOfResources) return Status::OutOfResources;
  if (!text || IsError(in.Skip(1)) || header->Signature != signature || !in.AtEnd() || SumOfBytes(bytes) != 0) {
    return Status::VolumeCorrupted;
  }
  return Record{*header, std::move(*text)};
}

}  // namespace

Result<Buffer> EncodeReplacementNote(StringView name, uint64_t attributes) {
  return Encode(NoteSignature, name, attributes);
}

Result<ReplacementNote> ParseReplacementNote(ByteSpan bytes) {
  Record note = TRY(Parse(bytes, NoteSignature));
  if (!IsPlainName(note.Text)) return Status::VolumeCorrupted;
  return ReplacementNote{std::move(note.Text), note.Header.Attributes};
}

Result<Buffer> EncodeFolderMark(StringView folder) { return Encode(MarkSignature, folder, 0); }

Result<String> ParseFolderMark(ByteSpan bytes) {
  Record mark = TRY(Parse(bytes, MarkSignature));
  if (mark.Header.Attributes != 0 || !IsFolderBelowRoot(mark.Text)) return Status::VolumeCorrupted;
  return std::move(mark.Text);
}

}  // namespace tavrel
