#pragma once

#include "base/protocol.h"
#include "uefi/unicode_collation.h"

namespace tavrel {

// The second version of the protocol, or else the first.
inline Result<uefi::UnicodeCollation*> LocateUnicodeCollation() {
  if (auto* current = LocateProtocol<uefi::UnicodeCollation>()) return current;
  void* first = nullptr;
  TRY(gBS->LocateProtocol(&uefi::UnicodeCollation::Version1Id, nullptr, &first));
  return static_cast<uefi::UnicodeCollation*>(first);
}

}  // namespace tavrel
