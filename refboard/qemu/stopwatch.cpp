// The processor's time-stamp counter starts at power-on, so its readings need no other clock.
#include "base/table_checksum.h"
#include "refboard/log.h"
#include "refboard/qemu/qemu.h"

namespace tavrel::refboard {
namespace {

uefi::BootServices gFirmware;
uint64_t gPowerOnTicks;
uint64_t gDriverStart;
uint64_t gReadingTicks;

Status LoadImage(bool bootPolicy, Handle parent, const uefi::DevicePathNode* path, const void* source, size_t size,
                 Handle* image) {
  const uint64_t start = __builtin_ia32_rdtsc();
  const Status status = gFirmware.LoadImage(bootPolicy, parent, path, source, size, image);
  gReadingTicks += __builtin_ia32_rdtsc() - start;
  return status;
}

Status StartImage(Handle image, size_t* exitDataSize, char16_t** exitData) {
  Log("stopwatch: firmware %ld, driver %ld", gPowerOnTicks, __builtin_ia32_rdtsc() - gDriverStart - gReadingTicks);
  return gFirmware.StartImage(image, exitDataSize, exitData);
}

}  // namespace

void MarkBoardEntry() { gPowerOnTicks = __builtin_ia32_rdtsc(); }

void TimeDriverUntilBoot() {
  gFirmware = *gBS;
  gBS->LoadImage = LoadImage;
  gBS->StartImage = StartImage;
  UpdateChecksum(gBS->Header);
  gDriverStart = __builtin_ia32_rdtsc();
}

}  // namespace tavrel::refboard
