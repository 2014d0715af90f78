#pragma once

#include "uefi/hii_package.h"

namespace tavrel::uefi {

// Registering a list reports NewPack for each package; updating one reports RemovePack, then AddPack.
enum class HiiNotifyType : size_t { NewPack = 1, RemovePack = 2, ExportPack = 4, AddPack = 8 };

using HiiPackageNotify = Status (*)(HiiPackageType type, const Guid* packageGuid, const HiiPackageHeader* package,
                                    HiiHandle handle, HiiNotifyType notifyType);

struct HiiDatabase {
  static constexpr Guid Id = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

  Status (*NewPackageList)(HiiDatabase* self, const HiiPackageListHeader* list, Handle driver, HiiHandle* handle);
  Status (*RemovePackageList)(HiiDatabase* self, HiiHandle handle);
  Status (*UpdatePackageList)(HiiDatabase* self, HiiHandle handle, const HiiPackageListHeader* list);
  // `size` counts bytes.
  Status (*ListPackageLists)(HiiDatabase* self, HiiPackageType type, const Guid* packageGuid, size_t* size,
                             HiiHandle* handles);
  // A null handle exports every list.
  Status (*ExportPackageLists)(HiiDatabase* self, HiiHandle handle, size_t* size, void* buffer);
  Status (*RegisterPackageNotify)(HiiDatabase* self, HiiPackageType type, const Guid* packageGuid,
                                  HiiPackageNotify notify, HiiNotifyType notifyType, Handle* registration);
  Status (*UnregisterPackageNotify)(HiiDatabase* self, Handle registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  Status (*GetPackageListHandle)(HiiDatabase* self, HiiHandle handle, Handle* driver);
};

}  // namespace tavrel::uefi
