#include "base/format.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "protocols/helpora.h"
#include "refboard/form_ids.h"
#include "refboard/forms/forms.h"
#include "refboard/forms/sensors.h"
#include "refboard/mail/mail.h"
#include "uefi/hii_database.h"
#include "uefi/hii_package.h"
#include "uefi/hii_string.h"

namespace tavrel::refboard {
namespace {

constexpr Guid MonitorStringsGuid = "5B0D6E57-8C1A-4F0B-9E43-7A2C61D4F8B9"_guid;
constexpr char Language[] = "en-US";

struct Reading {
  StringView Label;
  StringId Value;  // On the Monitor page.
};

// In any order: the request has its own.
constexpr Reading Readings[] = {
    {u"CPU Temperature", ValueText::CpuTemperature},       {u"M/B Temperature", ValueText::BoardTemperature},
    {u"CPU Fan 1 Speed", ValueText::CpuFanSpeed},          {u"Chassis Fan 1 Speed", ValueText::ChassisFan1Speed},
    {u"Chassis Fan 2 Speed", ValueText::ChassisFan2Speed}, {u"+ 12.00V", ValueText::Supply12V},
};

Result<String> ReadValueText(StringId id) {
  auto* strings = TRY(RequireProtocol<uefi::HiiString>());
  return String::Adopt(TRY(FetchSized<char16_t>([&](size_t* size, char16_t* text) {
    return strings->GetString(strings, Language, FormsHandle(), id, text, size, nullptr);
  })));
}

Result<Buffer> BuildStringBlocks() {
  Buffer blocks;
  const auto add = [&](StringView text) {
    TRY(blocks.Append(std::to_underlying(uefi::StringBlockType::Ucs2)));
    return blocks.AppendAll(TRY(String::From(text)).BytesWithTerminator());
  };
  TRY(add(u"English"));
  for (const Reading& reading : Readings) {
    TRY(add(reading.Label));
    TRY(add(TRY(Format(u" : %s", TRY(ReadValueText(reading.Value)).View()))));
  }
  TRY(blocks.Append(std::to_underlying(uefi::StringBlockType::End)));
  return blocks;
}

Result<Buffer> BuildMonitorPackageList() {
  using uefi::HiiPackageHeader;
  constexpr uint32_t HeaderSize = sizeof(uefi::HiiStringPackageHeader) + sizeof(Language);
  constexpr auto End = HiiPackageHeader::Of(uefi::HiiPackageType::End, sizeof(HiiPackageHeader));
  const Buffer blocks = TRY(BuildStringBlocks());
  const uefi::HiiStringPackageHeader strings{
      .Header = HiiPackageHeader::Of(uefi::HiiPackageType::Strings, HeaderSize + blocks.size()),
      .HeaderSize = HeaderSize,
      .StringInfoOffset = HeaderSize,
      .LanguageName = 1};
  const uefi::HiiPackageListHeader header{MonitorStringsGuid,
                                          uint32_t{sizeof(header) + sizeof(End)} + strings.Header.Length()};
  Buffer list;
  for (const ByteSpan piece : {BytesOf(header), BytesOf(strings), BytesOf(Language), ByteSpan{blocks}, BytesOf(End)})
    TRY(list.AppendAll(piece));
  return list;
}

}  // namespace

Status RequestSupport(const QuestionCall& call) {
  auto* helpora = TRY(RequireProtocol<HelporaProtocol>());
  auto* database = TRY(RequireProtocol<uefi::HiiDatabase>());
  TRY(PollSensors(call));
  const Buffer list = TRY(BuildMonitorPackageList());
  TRY(database->NewPackageList(database, reinterpret_cast<const uefi::HiiPackageListHeader*>(list.data()), nullptr,
                               &helpora->MonitorStrings));
  const ScopeExit withdraw{
      [&] { database->RemovePackageList(database, std::exchange(helpora->MonitorStrings, nullptr)); }};
  return helpora->RunRequestForm();
}

}  // namespace tavrel::refboard
