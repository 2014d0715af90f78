#include "refboard/forms/forms.h"

#include "base/protocol.h"
#include "protocols/board_info.h"
#include "refboard/form_ids.h"
#include "refboard/forms/config_access.h"
#include "refboard/forms/products.h"
#include "refboard/forms/stores.h"
#include "refboard/scenario.h"
#include "uefi/hii_database.h"
#include "uefi/hii_string.h"
#include "uefi/ifr.h"

namespace tavrel::refboard {
namespace {

HiiHandle gFormsHandle;

// The same forms in a longer package, as after an update of this driver alone: the setup driver's built-in pages no
// longer fit, and it has to parse them.
Result<Buffer> LengthenFormsPackage(ByteSpan list) {
  constexpr ifr::WithGuid Filler{{ifr::Op::Guid, sizeof(ifr::WithGuid)}, FormsetGuid};
  ByteReader in{list};
  auto listHeader = TRY(in.Read<uefi::HiiPackageListHeader>());
  const auto forms = TRY(in.Read<uefi::HiiPackageHeader>());
  const auto formsetSize = TRY(ReadAt<ifr::OpHeader>(in.Rest())).LengthAndScope & ifr::OpHeader::LengthMask;
  const ByteSpan formset = TRY(in.Bytes(formsetSize));

  listHeader.PackageLength += sizeof(Filler);
  const auto longerForms = uefi::HiiPackageHeader::Of(forms.Type(), forms.Length() + sizeof(Filler));
  Buffer longer;
  for (const ByteSpan piece : {BytesOf(listHeader), BytesOf(longerForms), formset, BytesOf(Filler), in.Rest()})
    TRY(longer.AppendAll(piece));
  return longer;
}

Status Publish(ByteSpan list, Handle driver) {
  auto* database = TRY(RequireProtocol<uefi::HiiDatabase>());
  return database->NewPackageList(database, reinterpret_cast<const uefi::HiiPackageListHeader*>(list.data()), driver,
                                  &gFormsHandle);
}

Status ShowBoardInfo() {
  const auto* info = TRY(RequireProtocol<BoardInfoProtocol>());
  TRY(SetValueText(ValueText::BoardModel, TRY(Widen(info->BoardName))));
  return SetValueText(ValueText::FirmwareVersion, TRY(Widen(info->FirmwareVersion)));
}

}  // namespace

Status StartForms() {
  // Without stored settings setup still works, from the defaults.
  const Status stored = CreateMissingStores();
  const Handle driver = TRY(InstallConfigAccess());
  if (ScenarioFlag("forms.revised")) {
    TRY(Publish(TRY(LengthenFormsPackage(PackageList)), driver));
  } else {
    TRY(Publish(PackageList, driver));
  }
  TRY(ShowBoardInfo());
  return stored;
}

HiiHandle FormsHandle() { return gFormsHandle; }

Status SetValueText(StringId id, StringView text) {
  auto* strings = TRY(RequireProtocol<uefi::HiiString>());
  const String terminated = TRY(String::From(text));
  const auto languages = TRY(FetchSized<char>(
      [&](size_t* size, char* codes) { return strings->GetLanguages(strings, gFormsHandle, codes, size); }));
  for (AsciiView rest = AsciiFromBytes(BytesOfAll(languages)); !rest.empty();) {
    const AsciiString language = TRY(AsciiString::From(TakeUntil(rest, ';')));
    TRY(strings->SetString(strings, gFormsHandle, id, language.CString(), terminated.CString(), nullptr));
  }
  return Status::Success;
}

Status SetValueTextFrom(StringId id, StringId format, FormatArguments arguments) {
  auto* strings = TRY(RequireProtocol<uefi::HiiString>());
  const auto languages = TRY(FetchSized<char>(
      [&](size_t* size, char* codes) { return strings->GetLanguages(strings, gFormsHandle, codes, size); }));
  for (AsciiView rest = AsciiFromBytes(BytesOfAll(languages)); !rest.empty();) {
    const AsciiString language = TRY(AsciiString::From(TakeUntil(rest, ';')));
    const String pattern = TRY(String::Adopt(TRY(FetchSized<char16_t>([&](size_t* size, char16_t* text) {
      return strings->GetString(strings, language.CString(), gFormsHandle, format, text, size, nullptr);
    }))));
    const String text = TRY(VFormat(pattern, arguments));
    TRY(strings->SetString(strings, gFormsHandle, id, language.CString(), text.CString(), nullptr));
  }
  return Status::Success;
}

}  // namespace tavrel::refboard
