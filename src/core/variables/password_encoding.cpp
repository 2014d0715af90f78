#include "core/variables/password_encoding.h"

#include "core/hooks/hooks.h"

namespace tavrel {

void UpperCasePassword(MutableByteSpan password) {
  for (size_t offset = 0; const auto character = ReadAt<char16_t>(password, offset); offset += sizeof(char16_t))
    WriteAt(password, offset, ToUpper(*character));
}

Result<Secret> EncodePasswordCopy(ByteSpan typed) {
  auto password = TRY(Secret::From(typed, typed.size()));
  if (!password.Text().empty()) CallHook(EncodePasswordHook, password.Bytes());
  return password;
}

}  // namespace tavrel
