#include "refboard/mail/message.h"

#include <cstdlib>

#include "base/format.h"

namespace tavrel::refboard {
namespace {

// Encoded lines have no dashes.
constexpr AsciiView Boundary = "--support-request--";

constexpr size_t BytesInGroup = 3;
constexpr size_t DigitsInGroup = 4;
constexpr size_t BytesInLine = 57;
constexpr size_t BytesInHeaderWord = 36;

// In Base64: each `width` bytes, at most a line's, become `before`, their digits and `after`.
Status AppendEncoded(AsciiString& text, ByteSpan bytes, size_t width, AsciiView before, AsciiView after) {
  constexpr AsciiView Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr int BitsInDigit = 6;
  while (!bytes.empty()) {
    std::array<char, BytesInLine / BytesInGroup * DigitsInGroup> line;
    size_t length = 0;
    for (size_t taken = 0; taken < width && !bytes.empty(); taken += BytesInGroup) {
      const size_t count = std::min(bytes.size(), BytesInGroup);
      uint32_t group = 0;
      for (size_t index = 0; index < BytesInGroup; ++index) group = group << 8 | (index < count ? bytes[index] : 0);
      for (size_t index = 0; index < DigitsInGroup; ++index) {
        const size_t digit = (group >> (BitsInDigit * (DigitsInGroup - 1 - index))) % Digits.size();
        line[length++] = index <= count ? Digits[digit] : '=';
      }
      bytes = bytes.subspan(count);
    }
    for (const AsciiView piece : {before, AsciiView{line.data(), length}, after}) TRY(text.Append(piece));
  }
  return Status::Success;
}

Status AppendPart(AsciiString& message, AsciiView headers, ByteSpan contents) {
  TRY(message.Append(TRY(Format("--%s\r\n%s\r\nContent-Transfer-Encoding: base64\r\n\r\n", Boundary, headers))));
  return AppendEncoded(message, contents, BytesInLine, {}, "\r\n");
}

Result<AsciiString> AttachmentHeaders(StringView name) {
  auto headers = TRY(AsciiString::From(
      "Content-Type: application/octet-stream\r\nContent-Disposition: attachment;\r\n filename*=iso-8859-1''"));
  for (const char16_t character : name) TRY(headers.Append(TRY(Format("%%%02X", static_cast<uint8_t>(character)))));
  return headers;
}

// As RFC 5322 has it, without the optional day of the week. A clock without a time zone gives "-0000": local time,
// offset unknown.
Result<AsciiString> DateHeader(const uefi::Time& time) {
  constexpr std::array<AsciiView, 12> Months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  constexpr int16_t UnspecifiedTimeZone = 0x7FF;
  constexpr int MinutesInHour = 60;
  if (time.Month < 1 || time.Month > Months.size()) return Status::InvalidParameter;
  const int zone = time.TimeZone == UnspecifiedTimeZone ? 0 : time.TimeZone;
  const char sign = time.TimeZone == UnspecifiedTimeZone || zone < 0 ? '-' : '+';
  return Format("Date: %d %s %04d %02d:%02d:%02d %c%02d%02d\r\n", time.Day, Months[time.Month - 1], time.Year,
                time.Hour, time.Minute, time.Second, sign, std::abs(zone) / MinutesInHour,
                std::abs(zone) % MinutesInHour);
}

Result<AsciiString> MessageIdHeader(const Mail& mail) {
  const uefi::Time& time = mail.Written;
  return Format("Message-ID: <%04d%02d%02d%02d%02d%02d.%lx.request@board.example>\r\n", time.Year, time.Month, time.Day,
                time.Hour, time.Minute, time.Second, mail.Serial);
}

}  // namespace

bool IsPlainAddress(AsciiView address) {
  return std::ranges::count(address, '@') == 1 && !address.starts_with('@') && !address.ends_with('@') &&
         std::ranges::all_of(address, [](char character) {
           return character > ' ' && character <= '~' && !AsciiView{"<>()[],;:\\\""}.contains(character);
         });
}

Result<AsciiString> ComposeMessage(const Mail& mail) {
  AsciiString message = TRY(DateHeader(mail.Written));
  TRY(message.Append(TRY(MessageIdHeader(mail))));
  TRY(message.Append(TRY(Format("From: <%s>\r\nTo: <%s>\r\nSubject:", mail.Sender, mail.Recipient))));
  TRY(AppendEncoded(message, BytesOfAll(mail.Subject), BytesInHeaderWord, " =?iso-8859-1?B?", "?=\r\n"));
  if (mail.Subject.empty()) TRY(message.Append("\r\n"));
  TRY(message.Append(
      TRY(Format("MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"%s\"\r\n\r\n", Boundary))));
  TRY(AppendPart(message, "Content-Type: text/plain; charset=iso-8859-1", BytesOfAll(mail.Body)));
  for (const RequestAttachment& file : mail.Attachments) {
    TRY(AppendPart(message, TRY(AttachmentHeaders(file.Name)), {file.Data, file.Size}));
  }
  TRY(message.Append(TRY(Format("--%s--\r\n", Boundary))));
  return message;
}

}  // namespace tavrel::refboard
