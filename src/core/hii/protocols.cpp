#include "core/hii/protocols.h"

#include "base/protocol.h"

namespace tavrel {

Status HiiLocateProtocols() {
  gHiiFont = TRY(RequireProtocol<uefi::HiiFont>());
  gHiiDatabase = TRY(RequireProtocol<uefi::HiiDatabase>());
  gHiiString = TRY(RequireProtocol<uefi::HiiString>());
  if (gHiiConfigRouting == nullptr) gHiiConfigRouting = TRY(RequireProtocol<uefi::HiiConfigRouting>());
  return Status::Success;
}

Result<Handle> GetDriverHandle(HiiHandle hii) {
  Handle driver = nullptr;
  TRY(gHiiDatabase->GetPackageListHandle(gHiiDatabase, hii, &driver));
  return driver;
}

Result<uefi::HiiConfigAccess*> GetConfigAccess(HiiHandle hii) {
  return RequireProtocol<uefi::HiiConfigAccess>(TRY(GetDriverHandle(hii)));
}

}  // namespace tavrel
