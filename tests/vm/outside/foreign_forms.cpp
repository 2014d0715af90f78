// foreign_forms.efi: stands in for another maker's driver, loaded from a card's option ROM, whose forms break the
// rules. It publishes each package list that the build put into it, and makes the variables that their stores read.
#include "base/protocol.h"
#include "base/variable.h"
#include "uefi/hii_database.h"
#include "uefi/hii_package.h"

// The package lists, one after the other.
asm(R"(
  .section .rdata, "dr"
  .balign 16
FormsStart:
  .incbin ")" FORMS_PATH R"("
FormsEnd:
  .text
)");

extern "C" const uint8_t FormsStart[], FormsEnd[];

namespace tavrel {
namespace {

constexpr Guid Vendor = "C7E1A9D2-4B36-4F50-8E1D-3A9B56F20C47"_guid;
constexpr uint32_t Attributes = uefi::VariableAttribute::Persistent;

struct FirstValue {
  const char16_t* Name;
  ByteSpan Value;
};

// The long card's store is declared far larger than it is; the empty card's store is never made.
constexpr uint8_t Off[] = {0};
constexpr uint8_t Short[] = {1, 2, 3, 4};
constexpr uint8_t BothOff[] = {0, 0};
constexpr FirstValue FirstValues[] = {{u"TrapCard", Off},      {u"BlockCard", Off},    {u"LongCard", Short},
                                      {u"TextCard", Off},      {u"TwinCard", BothOff}, {u"LinkedCard", BothOff},
                                      {u"PairedCard", BothOff}};

// A scenario may ask for some of the lists only, by their places: bit 0 for the first.
uint32_t ChosenLists() { return GetVariable<uint32_t>({u"ForeignFormSets", Vendor}).ValueOr(UINT32_MAX); }

Status Publish(uefi::HiiDatabase& database, Handle driver, ByteSpan lists) {
  const uint32_t chosen = ChosenLists();
  ByteReader in{lists};
  for (uint32_t place = 0; !in.AtEnd(); ++place) {
    const auto header = TRY(ReadAt<uefi::HiiPackageListHeader>(in.Rest()));
    const ByteSpan list = TRY(in.Bytes(header.PackageLength));
    if ((chosen >> place & 1) == 0) continue;
    HiiHandle hii = nullptr;
    TRY(database.NewPackageList(&database, reinterpret_cast<const uefi::HiiPackageListHeader*>(list.data()), driver,
                                &hii));
  }
  return Status::Success;
}

}  // namespace

extern "C" Status EfiMain(Handle image, uefi::SystemTable* systemTable) {
  UseSystemTable(systemTable);
  for (const FirstValue& first : FirstValues) {
    const VariableName name{first.Name, Vendor};
    if (GetVariableAlloc(name).Error() == Status::NotFound) TRY(SetVariable(name, Attributes, first.Value));
  }
  return Publish(*TRY(RequireProtocol<uefi::HiiDatabase>()), image, {FormsStart, FormsEnd});
}

}  // namespace tavrel
