#include "core/variables/password_encoding.h"

#include "core/hooks/hooks.h"

namespace tavrel {

Result<Secret> EncodePasswordCopy(ByteSpan typed) {
  auto password = TRY(Secret::From(typed, typed.size()));
  if (!password.Text().empty()) CallHook(EncodePasswordHook, password.Bytes());
  return password;
}

}  // namespace tavrel
