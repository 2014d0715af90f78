#pragma once

#include "base/secret.h"

namespace tavrel {

// Makes a to z upper case.
void UpperCasePassword(MutableByteSpan password);

// A password in its stored form. The empty one stays all zeros, which is how "no password" is stored.
Result<Secret> EncodePasswordCopy(ByteSpan typed);

}  // namespace tavrel
