#include "core/startup/own_strings.h"

#include "core/hii/protocols.h"
#include "core/hii/strings.h"

namespace tavrel {

Status RegisterOwnStrings(Handle image) {
  void* list = nullptr;
  TRY(gBS->OpenProtocol(image, &uefi::HiiPackageListHeader::Id, &list, image, nullptr,
                        uefi::OpenAttribute::GetProtocol));
  HiiHandle handle = nullptr;
  TRY(gHiiDatabase->NewPackageList(gHiiDatabase, static_cast<uefi::HiiPackageListHeader*>(list), nullptr, &handle));
  gHiiHandle = handle;
  return Status::Success;
}

void UnregisterOwnStrings() {
  if (gHiiHandle != nullptr) gHiiDatabase->RemovePackageList(gHiiDatabase, std::exchange(gHiiHandle, nullptr));
}

}  // namespace tavrel
