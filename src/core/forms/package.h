// Our own copies of the drivers' forms packages.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// The handles of all package lists.
Result<List<HiiHandle>> ListAllHiiHandles();

// The first forms package of the list, header and all, provided that it is sound and begins with a form set.
Result<Buffer> ExportFormsPackage(HiiHandle hii);

// Validates the opcodes that follow `headerSize` bytes, and keeps them alive until ReleaseKeptOpcodes. So a record
// stays readable also when its driver has replaced or withdrawn its forms.
Result<Opcode> KeepOpcodes(Buffer bytes, size_t headerSize = 0);
void ReleaseKeptOpcodes();

struct FormsPackage {
  Opcode Formset;     // Its first opcode; null when the package is gone.
  size_t Length = 0;  // With the header.
  PageIdRecord Identity{};
  List<FormId> Forms;
};

Result<FormsPackage> LoadFormsPackage(HiiHandle hii);

// A forms package can hold several form sets, one after the other: `visit(formset)` is called for each of those
// from `first` on, which is the package's first opcode.
void ForEachFormset(Opcode first, auto visit) {
  for (Opcode opcode = first; opcode; opcode = opcode.AfterScope()) {
    if (opcode.Is(ifr::Op::FormSet)) visit(opcode);
  }
}

// The package's form set of that id; null when it holds none.
Opcode FindFormset(Opcode first, const Guid& id);

// Takes over the class or subclass that the opcode gives, if it does, and says which.
std::optional<ifr::Classification::Kind> ApplyClassification(Opcode opcode, PageIdRecord& identity);

}  // namespace tavrel
