#include "core/forms/package.h"

#include "base/debug.h"
#include "core/hii/protocols.h"

namespace tavrel {
namespace {

using uefi::HiiPackageHeader;
using uefi::HiiPackageType;

constinit List<Buffer> gKeptOpcodes;

Result<ByteSpan> FindFormsPackage(ByteSpan packageList) {
  ByteReader in{packageList};
  TRY(in.Skip(sizeof(uefi::HiiPackageListHeader)));
  while (const auto header = ReadAt<HiiPackageHeader>(in.Rest())) {
    if (header->Type() == HiiPackageType::End || header->Length() < sizeof(HiiPackageHeader)) break;
    const ByteSpan package = TRY(in.Bytes(header->Length()));
    if (header->Type() == HiiPackageType::Forms) return package;
  }
  return Status::NotFound;
}

PageIdRecord ReadFormsetClass(Opcode formset) {
  PageIdRecord identity{formset.As<ifr::FormSet>().Id};
  for (const Opcode opcode : formset.Scope()) {
    if (ApplyClassification(opcode, identity) == ifr::Classification::Kind::Subclass) break;
  }
  return identity;
}

}  // namespace

Result<List<HiiHandle>> ListAllHiiHandles() {
  auto handles = FetchSized<HiiHandle>([](size_t* size, HiiHandle* items) {
    return gHiiDatabase->ListPackageLists(gHiiDatabase, HiiPackageType::All, nullptr, size, items);
  });
  if (handles.Error() == Status::NotFound) return List<HiiHandle>{};
  return handles;
}

Result<Buffer> ExportFormsPackage(HiiHandle hii) {
  if (hii == nullptr) return Status::InvalidParameter;  // The database would export every list.
  const Buffer list = TRY(FetchSized([hii](size_t* size, uint8_t* bytes) {
    return gHiiDatabase->ExportPackageLists(gHiiDatabase, hii, size, bytes);
  }));
  const ByteSpan package = TRY(FindFormsPackage(list));
  if (!ValidateOpcodes(package.subspan(sizeof(HiiPackageHeader))).ValueOr({}).Is(ifr::Op::FormSet)) {
    DebugPrint(DebugLevel::Error, "The forms of package list %g are malformed\n", ReadPadded<Guid>(list));
    return Status::InvalidParameter;
  }
  return Buffer::CopyOf(package);
}

Result<Opcode> KeepOpcodes(Buffer bytes, size_t headerSize) {
  // Some drivers publish the same forms again and again, which must not use up the memory.
  const Buffer* kept = FindIf(gKeptOpcodes, [&](const Buffer& other) { return SameBytes(other, bytes); });
  if (kept == nullptr) {
    TRY(gKeptOpcodes.Append(std::move(bytes)));
    kept = &gKeptOpcodes.back();
  }
  return ValidateOpcodes(ByteSpan{*kept}.subspan(headerSize));
}

void ReleaseKeptOpcodes() { gKeptOpcodes.Clear(); }

Result<FormsPackage> LoadFormsPackage(HiiHandle hii) {
  Buffer bytes = TRY(ExportFormsPackage(hii));
  FormsPackage package{.Length = bytes.size()};
  package.Formset = TRY(KeepOpcodes(std::move(bytes), sizeof(HiiPackageHeader)));
  package.Identity = ReadFormsetClass(package.Formset);
  for (const Opcode opcode : package.Formset.Scope()) {
    if (IsForm(opcode)) TRY(package.Forms.Append(opcode.As<ifr::Form>().FormId));
  }
  return package;
}

Opcode FindFormset(Opcode first, const Guid& id) {
  Opcode found;
  ForEachFormset(first, [&](Opcode formset) {
    if (!found && static_cast<Guid>(formset.As<ifr::FormSet>().Id) == id) found = formset;
  });
  return found;
}

std::optional<ifr::Classification::Kind> ApplyClassification(Opcode opcode, PageIdRecord& identity) {
  if (!opcode.Is(ifr::Op::Guid) || opcode.Length() < sizeof(ifr::Classification)) return std::nullopt;
  const auto classification = opcode.As<ifr::Classification>();
  switch (classification.Of) {
    case ifr::Classification::Kind::Class: identity.Class = classification.Value; break;
    case ifr::Classification::Kind::Subclass: identity.Subclass = classification.Value; break;
    default: return std::nullopt;
  }
  return classification.Of;
}

}  // namespace tavrel
