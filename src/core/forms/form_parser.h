#pragma once

#include "core/forms/var_stores.h"

namespace tavrel {

// Whether the setup data section has pages of its own for the form set.
bool IsBuiltInFormset(const Guid& formset);

// One page for each form of the package that begins with `first`, numbered as if appended to gPageList. Their
// variables and page identities are added to the global lists. Any error but Status::OutOfResources is the package's.
Result<List<PageRecord>> ParseFormsPackage(HiiHandle hii, Opcode first, UnstoredValues& unstored);

}  // namespace tavrel
