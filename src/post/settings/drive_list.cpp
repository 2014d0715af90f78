#include "post/settings/drive_list.h"

#include "base/protocol.h"
#include "protocols/drive_info.h"
#include "protocols/post_signals.h"

namespace tavrel {

void StartVendorSetupService() {
  auto* info = LocateProtocol<DriveInfoProtocol>();
  if (info == nullptr || info->Drives != nullptr) return;
  if (!IsError(info->GetDriveList(&info->Count, &info->Drives))) (void)InstallMarker(DriveInfoStartedMarker);
}

}  // namespace tavrel
