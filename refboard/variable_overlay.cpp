#include "refboard/variable_overlay.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/event.h"
#include "base/option_variables.h"
#include "base/protocol.h"
#include "base/table_checksum.h"
#include "base/variable.h"

namespace tavrel::refboard {
namespace {

struct Language {
  AsciiView Code;
  // Its three-letter code in the older variables; both Chinese scripts are one language there.
  AsciiView OldCode;
};
constexpr Language BoardLanguages[] = {{"en-US", "eng"}, {"zh-chs", "zho"}, {"zh-cht", "zho"}, {"es-ES", "spa"},
                                       {"de-DE", "deu"}, {"ru-RU", "rus"},  {"ko-KR", "kor"},  {"ja-JP", "jpn"}};

// Whether an older entry has the same old code, which the list of old codes then holds once.
constexpr bool SharesOldCode(const Language& language) {
  return std::ranges::any_of(std::span{BoardLanguages}.first(static_cast<size_t>(&language - BoardLanguages)),
                             [&](const Language& earlier) { return earlier.OldCode == language.OldCode; });
}

// The lists that the two code variables hold: the new codes parted by ';', and the old ones run together.
template <bool IsOld>
constexpr size_t CodeListLength() {
  size_t length = 0;
  for (const Language& language : BoardLanguages) {
    if (IsOld) {
      if (!SharesOldCode(language)) length += language.OldCode.size();
    } else {
      length += language.Code.size() + (length == 0 ? 0 : 1);
    }
  }
  return length;
}

template <bool IsOld>
constexpr auto CodeList() {
  std::array<char, CodeListLength<IsOld>()> list{};
  size_t at = 0;
  for (const Language& language : BoardLanguages) {
    if (IsOld && SharesOldCode(language)) continue;
    if (!IsOld && at != 0) list[at++] = ';';
    for (const char letter : IsOld ? language.OldCode : language.Code) list[at++] = letter;
  }
  return list;
}

constexpr auto LanguageList = CodeList<false>();
constexpr auto OldLanguageList = CodeList<true>();
constexpr AsciiView Languages{LanguageList.data(), LanguageList.size()};
constexpr AsciiView OldLanguageCodes{OldLanguageList.data(), OldLanguageList.size()};
constexpr VariableName PlatformLang = GlobalVariable(u"PlatformLang");
constexpr VariableName Lang = GlobalVariable(u"Lang");
constexpr VariableName PlatformLangCodes = GlobalVariable(u"PlatformLangCodes");
constexpr VariableName LangCodes = GlobalVariable(u"LangCodes");

// Absent while its size is 0.
struct HeldVariable {
  StringView Name;
  uint32_t Attributes = 0;
  size_t Size = 0;
  std::array<uint8_t, 128> Value{};
};

std::array gHeld{HeldVariable{PlatformLangCodes.Name}, HeldVariable{LangCodes.Name},
                 HeldVariable{u"OsIndicationsSupported"}, HeldVariable{u"BootOptionSupport"}};
std::span<const StringView> gShelteredNames;
Guid gShelter;
bool gKeepsCopies = false;
uefi::RuntimeServices gFirmware;
Event gAddressChange;
Event gExitBootServices;
bool gBootServicesOver = false;

bool IsGlobal(const char16_t* name, const Guid* vendor) {
  return name != nullptr && vendor != nullptr && *vendor == uefi::GlobalVariableGuid;
}

HeldVariable* FindHeld(const char16_t* name, const Guid* vendor) {
  if (!IsGlobal(name, vendor)) return nullptr;
  return FindIf(gHeld, [&](const HeldVariable& held) { return held.Name == name; });
}

const Guid* StoredVendor(const char16_t* name, const Guid* vendor) {
  return IsGlobal(name, vendor) && std::ranges::count(gShelteredNames, StringView{name}) != 0 ? &gShelter : vendor;
}

bool IsBootOption(const char16_t* name, const Guid* vendor) {
  if (!gKeepsCopies || !IsGlobal(name, vendor)) return false;
  const auto option = OptionVariable::FromName(name);
  return option && option->Kind() == OptionKind::Boot;
}

Status Get(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data) {
  const HeldVariable* held = FindHeld(name, vendor);
  if (held == nullptr) return gFirmware.GetVariable(name, StoredVendor(name, vendor), attributes, size, data);
  if (held->Size == 0) return Status::NotFound;
  if (attributes != nullptr) *attributes = held->Attributes;
  if (std::exchange(*size, held->Size) < held->Size) return Status::BufferTooSmall;
  CopyBytes({static_cast<uint8_t*>(data), held->Size}, held->Value);
  return Status::Success;
}

bool Names(const VariableName& variable, const char16_t* name, const Guid* vendor) {
  return IsGlobal(name, vendor) && StringView{variable.Name} == name;
}

// A code as the variable holds it: ASCII, with or without its terminator.
AsciiView StoredCode(ByteSpan value) {
  AsciiView code{reinterpret_cast<const char*>(value.data()), value.size()};
  if (!code.empty() && code.back() == '\0') code.remove_suffix(1);
  return code;
}

const Language* FindLanguage(AsciiView code, bool isOldCode) {
  return FindIf(BoardLanguages,
                [&](const Language& language) { return (isOldCode ? language.OldCode : language.Code) == code; });
}

// The board's language that a stored variable names, if it names one; read without the pool, which the operating
// system may have taken over.
const Language* StoredLanguage(const VariableName& variable, bool isOldCode) {
  std::array<uint8_t, 16> value{};
  size_t size = value.size();
  if (IsError(gFirmware.GetVariable(variable.Name, StoredVendor(variable.Name, &variable.Vendor), nullptr, &size,
                                    value.data()))) {
    return nullptr;
  }
  return FindLanguage(StoredCode(std::span{value}.first(size)), isOldCode);
}

Status SetStored(const VariableName& variable, uint32_t attributes, ByteSpan value) {
  return gFirmware.SetVariable(variable.Name, StoredVendor(variable.Name, &variable.Vendor), attributes, value.size(),
                               value.empty() ? nullptr : value.data());
}

// Without the pool, which the operating system has taken over.
Status SetStoredText(const VariableName& variable, uint32_t attributes, AsciiView text) {
  std::array<uint8_t, 8> terminated{};
  const size_t length = std::min(text.size(), terminated.size() - 1);
  CopyBytes(terminated, BytesOfAll(text.substr(0, length)));
  return SetStored(variable, attributes, std::span{terminated}.first(length + 1));
}

// PlatformLang and Lang name one language, each in its own code, and only one that the board shows. A write to
// either changes both; deleting one deletes both.
Status SetLanguage(bool isOldCode, uint32_t attributes, ByteSpan value) {
  const VariableName& written = isOldCode ? Lang : PlatformLang;
  const VariableName& other = isOldCode ? PlatformLang : Lang;
  if (value.empty()) {
    TRY(SetStored(written, attributes, {}));
    SetStored(other, attributes, {});
    return Status::Success;
  }
  const Language* language = FindLanguage(StoredCode(value), isOldCode);
  if (language == nullptr) return Status::InvalidParameter;
  // One old code stands for both Chinese scripts: a Lang that names the language already shown changes nothing.
  const Language* shown = isOldCode ? StoredLanguage(PlatformLang, false) : nullptr;
  TRY(SetStored(written, attributes, value));
  if (shown != nullptr && shown->OldCode == language->OldCode) return Status::Success;
  // The value just written stands; the other one follows at the next start if it cannot now.
  SetStoredText(other, attributes, isOldCode ? language->Code : language->OldCode);
  return Status::Success;
}

Status Set(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size, const void* data) {
  if (Names(PlatformLang, name, vendor) || Names(Lang, name, vendor)) {
    if (size != 0 && data == nullptr) return Status::InvalidParameter;
    return SetLanguage(Names(Lang, name, vendor), attributes, {static_cast<const uint8_t*>(data), size});
  }
  HeldVariable* held = FindHeld(name, vendor);
  if (held == nullptr) {
    TRY(gFirmware.SetVariable(name, StoredVendor(name, vendor), attributes, size, data));
    // The copy follows the option: a failure here leaves the option as written, and the board's next start mends it.
    if (IsBootOption(name, vendor)) gFirmware.SetVariable(name, &gShelter, attributes, size, data);
    return Status::Success;
  }
  // They are the firmware's word to the operating system, which reads them only.
  if (gBootServicesOver) return Status::WriteProtected;
  if (size > held->Value.size()) return Status::OutOfResources;
  held->Attributes = attributes;
  held->Size = CopyBytes(held->Value, {static_cast<const uint8_t*>(data), size});
  return Status::Success;
}

// The operating system moves the runtime services, and the overlay with them; these addresses are ours to follow.
void FollowNewAddresses(EventHandle, void*) {
  gRT->ConvertPointer(0, reinterpret_cast<void**>(&gFirmware.GetVariable));
  gRT->ConvertPointer(0, reinterpret_cast<void**>(&gFirmware.SetVariable));
  void* names = const_cast<StringView*>(gShelteredNames.data());
  if (names != nullptr) gRT->ConvertPointer(0, &names);
  gShelteredNames = {static_cast<const StringView*>(names), gShelteredNames.size()};
}

void UseVariableServices(decltype(&Get) get, decltype(&Set) set) {
  gRT->GetVariable = get;
  gRT->SetVariable = set;
  UpdateChecksum(gRT->Header);
}

// The operating system reuses the memory that an overlay of boot-service memory lies in.
void RemoveOverlay(EventHandle, void*) { UseVariableServices(gFirmware.GetVariable, gFirmware.SetVariable); }

void EndBootServices(EventHandle, void*) { gBootServicesOver = true; }

Status SetText(const VariableName& variable, uint32_t attributes, AsciiView text) {
  return SetVariable(variable, attributes, TRY(AsciiString::From(text)).BytesWithTerminator());
}

// A store written behind the overlay's back may hold a language that the board does not show, or a Lang that is not
// PlatformLang's: PlatformLang leads while it names one of the board's languages, Lang after it. Each is written only
// when it differs, so that a start does not wear the flash.
Status PublishLanguages() {
  TRY(SetText(PlatformLangCodes, uefi::VariableAttribute::UntilReset, Languages));
  TRY(SetText(LangCodes, uefi::VariableAttribute::UntilReset, OldLanguageCodes));
  const Buffer current = GetVariableAlloc(PlatformLang).ValueOr({});
  const Language* language = FindLanguage(StoredCode(current), false);
  if (language == nullptr) {
    // A Lang of the board's still tells which language the user chose; else the board begins in English.
    language = FindLanguage(StoredCode(GetVariableAlloc(Lang).ValueOr({})), true);
    if (language == nullptr) language = &BoardLanguages[0];
    TRY(SetText(PlatformLang, uefi::VariableAttribute::Persistent, language->Code));
  }
  const Buffer old = GetVariableAlloc(Lang).ValueOr({});
  if (StoredCode(old) == language->OldCode) return Status::Success;
  return SetText(Lang, uefi::VariableAttribute::Persistent, language->OldCode);
}

}  // namespace

Status InstallVariableOverlay(OverlayLife life) {
  if (life == OverlayLife::UntilExitBootServices) {
    gExitBootServices = TRY(Event::InGroup(uefi::ExitBootServicesEventGroup, RemoveOverlay));
  } else {
    gExitBootServices = TRY(Event::InGroup(uefi::ExitBootServicesEventGroup, EndBootServices));
    gAddressChange = TRY(Event::InGroup(uefi::VirtualAddressChangeEventGroup, FollowNewAddresses));
  }
  gFirmware = *gRT;
  UseVariableServices(Get, Set);
  return Status::Success;
}

Status StartVariableOverlay() {
  if (const auto* driver = LocateProtocol<VariableOverlayProtocol>()) {
    TRY(driver->Start());
  } else {
    TRY(InstallVariableOverlay(OverlayLife::UntilExitBootServices));
  }
  return PublishLanguages();
}

void ShelterGlobalVariables(std::span<const StringView> names, const Guid& shelter) {
  gShelteredNames = names;
  gShelter = shelter;
  gKeepsCopies = true;
}

}  // namespace tavrel::refboard
