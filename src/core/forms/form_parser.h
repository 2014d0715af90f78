#pragma once

#include "core/forms/var_stores.h"

namespace tavrel {

// One page for each form of the package that begins with `first`, numbered as if appended to gPageList. Their
// variables and page identities are added to the global lists. Any error but Status::OutOfResources is the package's.
Result<List<PageRecord>> ParseFormsPackage(HiiHandle hii, Opcode first, UnstoredValues& unstored);

}  // namespace tavrel
