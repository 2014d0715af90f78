#include "core/hii/protocols.h"

#include "core/base/protocol.h"

namespace tavrel {

Status HiiLocateProtocols() {
  gHiiFont = TRY(RequireProtocol<uefi::HiiFont>());
  gHiiDatabase = TRY(RequireProtocol<uefi::HiiDatabase>());
  gHiiString = TRY(RequireProtocol<uefi::HiiString>());
  if (gHiiConfigRouting == nullptr) gHiiConfigRouting = TRY(RequireProtocol<uefi::HiiConfigRouting>());
  return Status::Success;
}

}  // namespace tavrel
