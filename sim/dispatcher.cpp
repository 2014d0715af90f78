#include "sim/dispatcher.h"

#include <set>

#include "base/protocol.h"
#include "sim/firmware_volume.h"
#include "sim/images.h"
#include "uefi/dxe_services.h"

namespace tavrel::sim {
namespace {

std::set<Handle> gDispatched;
uefi::DxeServices gServices;

bool IsDriver(const FirmwareFile& file) { return file.Type == uefi::FirmwareFileType::Driver; }

Result<Handle> Load(Handle volume, const FirmwareFile& file) {
  const auto path =
      DevicePath{HandleProtocol<uefi::DevicePathNode>(volume)}.Then(uefi::FirmwareFilePathNode{.Name = file.Name});
  Handle image = nullptr;
  TRY(gBS->LoadImage(false, CoreImageHandle(), path.Get(), nullptr, 0, &image));
  return image;
}

Status ProcessFirmwareVolume(const void* bytes, size_t size, Handle* handle) {
  auto volume = ParseVolume({static_cast<const uint8_t*>(bytes), size});
  if (!volume) return Status::VolumeCorrupted;
  *handle = AddVolume(std::move(*volume));
  return Status::Success;
}

}  // namespace

Result<Handle> LoadDriverOf(Handle volume) {
  const FirmwareFile* file = FindIf(*VolumeOf(volume), IsDriver);
  if (file == nullptr) return Status::NotFound;
  return Load(volume, *file);
}

Status Dispatch() {
  Status status = Status::NotFound;
  for (const Handle volume : TRY(LocateHandles(uefi::FirmwareVolume2::Id))) {
    if (VolumeOf(volume) == nullptr || !gDispatched.insert(volume).second) continue;
    for (const FirmwareFile& file : *VolumeOf(volume)) {
      const auto image = IsDriver(file) ? Load(volume, file) : Status::NotFound;
      if (!image) continue;
      gBS->StartImage(*image, nullptr, nullptr);
      status = Status::Success;
    }
  }
  return status;
}

void InstallDispatcher() {
  gDispatched.clear();
  gServices = {.Dispatch = Dispatch, .ProcessFirmwareVolume = ProcessFirmwareVolume};
  gBS->InstallConfigurationTable(&uefi::DxeServices::Id, &gServices);
}

}  // namespace tavrel::sim
