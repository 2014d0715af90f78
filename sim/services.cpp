#include "sim/services.h"

#include "sim/acpi.h"
#include "sim/collation.h"
#include "sim/device_path_text.h"
#include "sim/dispatcher.h"
#include "sim/display.h"
#include "sim/events.h"
#include "sim/execution.h"
#include "sim/firmware_volume.h"
#include "sim/handles.h"
#include "sim/hii/config_routing.h"
#include "sim/hii/database.h"
#include "sim/hii/font.h"
#include "sim/hii/strings.h"
#include "sim/images.h"
#include "sim/keyboard.h"
#include "sim/platform_services.h"
#include "sim/pool.h"
#include "sim/real_time_clock.h"
#include "sim/storage/disk.h"
#include "sim/storage/file_system.h"
#include "sim/text_console.h"
#include "sim/variables.h"

namespace tavrel::sim {
namespace {

constexpr uint32_t Uefi27 = 2 << 16 | 70;

uefi::BootServices gBoot;
uefi::RuntimeServices gRuntime;
uefi::SystemTable gSystem;

template <typename Table>
uefi::TableHeader HeaderOf(const char (&signature)[9]) {
  return {ReadPadded<uint64_t>(BytesOf(signature)), Uefi27, sizeof(Table)};
}

void InstallCoreServices() {
  InstallExecution();
  InstallClock(gBoot);
  InstallEvents(gBoot);
  InstallPool(gBoot);
  InstallHandles(gBoot);
  InstallVariables(gRuntime);
  InstallRealTimeClock(gRuntime);
  InstallPlatformServices(gSystem);
  InstallTimerProtocol();
  InstallAcpi();
}

void InstallConsoles() {
  InstallKeyboard(gSystem);
  // The driver draws only on a graphics output that belongs to a device.
  gSystem.ConsoleOutHandle = AddDevice(DevicePath::Pci(2, 0));
  InstallTextConsole(gSystem);
  InstallDisplay(gSystem.ConsoleOutHandle);
}

void InstallHumanInterface() {
  InstallHiiDatabase();
  InstallHiiStrings();
  InstallHiiFont();
  InstallConfigRouting();
  InstallCollation();
  InstallDevicePathToText();
}

void InstallStorage() {
  InstallFirmwareVolumes();
  InstallDisks();
  InstallFileSystems();
  InstallImages(gBoot);
  InstallDispatcher();
}

}  // namespace

void StartServices() {
  gBoot = {HeaderOf<uefi::BootServices>("BOOTSERV")};
  gRuntime = {HeaderOf<uefi::RuntimeServices>("RUNTSERV")};
  gSystem = {.Header = HeaderOf<uefi::SystemTable>("IBI SYST"),
             .FirmwareVendor = u"Tavrel simulator",
             .Runtime = &gRuntime,
             .Boot = &gBoot};
  UseSystemTable(&gSystem);
  InstallCoreServices();
  InstallConsoles();
  InstallHumanInterface();
  InstallStorage();
}

void TransferNonVolatileState(Archive& archive) {
  TransferNonVolatileVariables(archive);
  TransferRealTimeClock(archive);
  TransferFiles(archive);
  archive(gFlash);
}

}  // namespace tavrel::sim
