#include "online/helpora/request_text.h"

#include "base/format.h"

namespace tavrel {
namespace {

using enum ContactField;

constexpr bool IsPrintableLatin1(char16_t character) {
  return (character >= u' ' && character <= u'~') || (character >= u'\u00A0' && character <= u'\u00FF');
}

Result<String> ToLatin1(StringView text, StringView allowedControls) {
  String plain;
  for (const char16_t character : text) {
    const bool kept = IsPrintableLatin1(character) || allowedControls.contains(character);
    TRY(plain.Append(kept ? character : character == u'’' ? u'\'' : u'?'));
  }
  return plain;
}

// Firmware without a suffix has a zero in its place.
Result<String> FormatVersion(const FirmwareIdentity& board) {
  String version =
      TRY(Format(u"%c%d.%d", board.VersionLetter, uint32_t{board.VersionMajor}, uint32_t{board.VersionMinor}));
  if (board.VersionSuffix != 0) TRY(version.Append(Widen(board.VersionSuffix)));
  return version;
}

}  // namespace

Result<String> ToHeaderText(StringView text) { return ToLatin1(text, {}); }

Result<AsciiString> FormatRequestSubject(const SupportRequest& request, const FirmwareIdentity& board) {
  return Narrow(TRY(ToHeaderText(TRY(Format(u"$%a$ %s", FieldText(board.Model), request.Contact[Subject])))));
}

Result<AsciiString> FormatRequestBody(const SupportRequest& request, const FirmwareIdentity& board,
                                      const MachineReports& reports) {
  const ContactTexts& contact = request.Contact;
  const String version = TRY(FormatVersion(board));
  const String body = TRY(Format(
      u"Name:%s\nPhone:%s\nCountry:%s\nEmail:%s\nS/N:%s\nOS:%s\nSubject:%s\nIssue Item :%s\nProblem Description:\n%s\n"
      u"------------------------------\nModel Name:%a\nBIOS Version:%s\n\n%s\n%s\n%s\n",
      contact[Name], contact[Phone], contact[Country], contact[Email], contact[SerialNumber], contact[System],
      contact[Subject], request.Issue, request.Description, FieldText(board.Model), version.View(),
      reports.Configuration.View(), reports.Monitor.View(), reports.SetupItems.View()));
  return Narrow(TRY(ToLatin1(body, u"\t\r\n")));
}

}  // namespace tavrel
