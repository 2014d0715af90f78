/*
 * Decodes a binary string package into a vector where position gives the id, and encodes it again.
 * Decode reads the header and then hands each block to ReadBlock, which appends entries in id
 * order. An id without text is an empty optional, so later ids keep their places.
 */
#include "sim/hii/string_package.h"

#include "uefi/hii_package.h"

namespace tavrel::sim {
namespace {

using uefi::StringBlockType;

// Consumes the terminating zero as well, leaving the reader at the next block. Text that runs out
// before its zero is an error.
Result<std::u16string> ReadText(ByteReader& in) {
  std::u16string text;
  while (const char16_t character = TRY(in.U16())) text += character;
  return text;
}

Status ReadBlock(StringBlockType type, ByteReader& in, StringPackage& package) {
  auto& strings = package.Strings;
  switch (type) {
    case StringBlockType::Ucs2: strings.emplace_back(TRY(ReadText(in))); break;
    case StringBlockType::Ucs2Run:
      for (uint16_t left = TRY(in.U16()); left > 0; --left) strings.emplace_back(TRY(ReadText(in)));
      break;
    case StringBlockType::Duplicate: {
      const std::u16string* first = package.Find(TRY(in.U16()));
      // The text is copied into a temporary before the vector grows, since growing may move the
      // string that first points to. A duplicate of an absent id is absent too.
      strings.push_back(first != nullptr ? std::optional{*first} : std::nullopt);
      break;
    }
    // Adds empty entries: after two strings, a skip of 3 makes the next string id 6.
    case StringBlockType::Skip1: strings.resize(strings.size() + TRY(in.U8())); break;
    case StringBlockType::Skip2: strings.resize(strings.size() + TRY(in.U16())); break;
    // An unknown block type fails the whole decode rather than shifting the ids behind it.
    default: return Status::Unsupported;
  }
  return Status::Success;
}

}  // namespace

Result<StringPackage> StringPackage::Decode(ByteSpan bytes) {
  ByteReader in{bytes};
  const auto header = TRY(in.Read<uefi::HiiStringPackageHeader>());
  StringPackage package{std::string{TRY(in.TerminatedAscii())}};
  // The blocks start where the header says, which need not be right after the language.
  TRY(in.Seek(header.HeaderSize));
  for (;;) {
    const auto type = TRY(in.Read<StringBlockType>());
    if (type == StringBlockType::End) return package;
    TRY(ReadBlock(type, in, package));
  }
}

// Runs and duplicates come out as plain strings, and each gap as a skip of one. Two strings with a
// gap between them become Ucs2, Skip1 with 1, Ucs2, End, so the ids stay 1 to 3. The header is
// filled in last, when the total size is known.
Bytes StringPackage::Encode() const {
  Bytes bytes(sizeof(uefi::HiiStringPackageHeader));
  Append(bytes, BytesWithTerminator(Language));
  const auto headerSize = static_cast<uint32_t>(bytes.size());
  for (const auto& text : Strings) {
    Append(bytes, BytesOf(text ? StringBlockType::Ucs2 : StringBlockType::Skip1));
    Append(bytes, text ? BytesWithTerminator(*text) : BytesOf(uint8_t{1}));
  }
  Append(bytes, BytesOf(StringBlockType::End));
  const auto header = uefi::HiiPackageHeader::Of(uefi::HiiPackageType::Strings, bytes.size());
  WriteAt(bytes, 0, uefi::HiiStringPackageHeader{header, headerSize, headerSize, {}, 1});
  return bytes;
}

// Compares primary codes only, ignoring case: a package for "en-US;en" speaks "EN-us" but not
// "en".
bool StringPackage::Speaks(AsciiView language) const {
  return std::ranges::equal(PrimaryLanguage(), TakeUntil(language, ';'), {}, ToUpper<char>, ToUpper<char>);
}

const std::u16string* StringPackage::Find(StringId id) const {
  return id != 0 && id <= Strings.size() && Strings[id - 1] ? &*Strings[id - 1] : nullptr;
}

}  // namespace tavrel::sim
