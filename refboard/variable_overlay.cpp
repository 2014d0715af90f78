#include "refboard/variable_overlay.h"

#include "base/event.h"
#include "base/table_checksum.h"
#include "base/variable.h"

namespace tavrel::refboard {
namespace {

constexpr AsciiView Languages = "en-US;zh-chs;zh-cht;es-ES;de-DE;ru-RU;ko-KR;ja-JP";
constexpr VariableName PlatformLang = GlobalVariable(u"PlatformLang");
constexpr VariableName PlatformLangCodes = GlobalVariable(u"PlatformLangCodes");

// Absent while its size is 0.
struct HeldVariable {
  StringView Name;
  uint32_t Attributes = 0;
  size_t Size = 0;
  std::array<uint8_t, 128> Value{};
};

std::array gHeld{HeldVariable{PlatformLangCodes.Name}, HeldVariable{u"OsIndicationsSupported"},
                 HeldVariable{u"BootOptionSupport"}};
std::span<const StringView> gShelteredNames;
Guid gShelter;
uefi::RuntimeServices gFirmware;
Event gExitBootServices;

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

Status Get(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data) {
  const HeldVariable* held = FindHeld(name, vendor);
  if (held == nullptr) return gFirmware.GetVariable(name, StoredVendor(name, vendor), attributes, size, data);
  if (held->Size == 0) return Status::NotFound;
  if (attributes != nullptr) *attributes = held->Attributes;
  if (std::exchange(*size, held->Size) < held->Size) return Status::BufferTooSmall;
  CopyBytes({static_cast<uint8_t*>(data), held->Size}, held->Value);
  return Status::Success;
}

Status Set(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size, const void* data) {
  HeldVariable* held = FindHeld(name, vendor);
  if (held == nullptr) return gFirmware.SetVariable(name, StoredVendor(name, vendor), attributes, size, data);
  if (size > held->Value.size()) return Status::OutOfResources;
  held->Attributes = attributes;
  held->Size = CopyBytes(held->Value, {static_cast<const uint8_t*>(data), size});
  return Status::Success;
}

void UseVariableServices(decltype(&Get) get, decltype(&Set) set) {
  gRT->GetVariable = get;
  gRT->SetVariable = set;
  UpdateChecksum(gRT->Header);
}

// The operating system reuses the memory that the overlay lies in.
void RemoveOverlay(EventHandle, void*) { UseVariableServices(gFirmware.GetVariable, gFirmware.SetVariable); }

Status SetText(const VariableName& variable, uint32_t attributes, AsciiView text) {
  return SetVariable(variable, attributes, TRY(AsciiString::From(text)).BytesWithTerminator());
}

Status PublishLanguages() {
  TRY(SetText(PlatformLangCodes, uefi::VariableAttribute::UntilReset, Languages));
  const Buffer current = GetVariableAlloc(PlatformLang).ValueOr({});
  for (AsciiView rest = Languages; !rest.empty();) {
    if (TakeUntil(rest, ';') == AsciiFromBytes(current)) return Status::Success;
  }
  return SetText(PlatformLang, uefi::VariableAttribute::Persistent, Languages.substr(0, Languages.find(';')));
}

}  // namespace

Status StartVariableOverlay() {
  gExitBootServices = TRY(Event::InGroup(uefi::ExitBootServicesEventGroup, RemoveOverlay));
  gFirmware = *gRT;
  UseVariableServices(Get, Set);
  return PublishLanguages();
}

void ShelterGlobalVariables(std::span<const StringView> names, const Guid& shelter) {
  gShelteredNames = names;
  gShelter = shelter;
}

}  // namespace tavrel::refboard
