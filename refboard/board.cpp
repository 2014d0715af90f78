/*
 * Brings the board up in a fixed order: the host's log, scenario and flash, then the driver table
 * from top to bottom, then the setup driver. RunBoard goes on from there through the memory check
 * and the drive locks into POST and boot. Failures of single drivers and of the two steps before
 * POST are logged and passed over. A setup driver that doesn't load or a missing post manager ends
 * the run with its status.
 */
#include "refboard/board.h"

#include "base/protocol.h"
#include "protocols/post_manager.h"
#include "refboard/board_info.h"
#include "refboard/boot/boot.h"
#include "refboard/console/console.h"
#include "refboard/devices/devices.h"
#include "refboard/drives/diskolva.h"
#include "refboard/drives/drives.h"
#include "refboard/drives/mirror.h"
#include "refboard/flash/flash.h"
#include "refboard/forms/boot_favorites.h"
#include "refboard/forms/forms.h"
#include "refboard/forms/profiles.h"
#include "refboard/hardware/bus.h"
#include "refboard/hardware/chipset.h"
#include "refboard/hardware/pci.h"
#include "refboard/hardware/power.h"
#include "refboard/hardware/sata.h"
#include "refboard/hardware/slots.h"
#include "refboard/hardware/super_io.h"
#include "refboard/log.h"
#include "refboard/mail/mail.h"
#include "refboard/memory/dram_data.h"
#include "refboard/network/network.h"
#include "refboard/pointer/pointer.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"
#include "refboard/security/usb_keys.h"
#include "refboard/variable_overlay.h"

namespace tavrel::refboard {
namespace {

// Or the firmware would reset the machine five minutes into setup.
Status StopWatchdog() { return gBS->SetWatchdogTimer(0, 0, 0, nullptr); }

Status ConnectAllControllers() {
  // The last argument connects recursively, down to the children that a driver creates. The single
  // results are dropped, since many handles are no controllers and fail as a matter of course.
  // Only a failure to list the handles is reported.
  for (const Handle handle : TRY(ListAllHandles())) gBS->ConnectController(handle, nullptr, nullptr, true);
  return Status::Success;
}

// Start takes no argument, so what a driver needs from the host reaches it through the setters
// that StartBoard calls first. Name serves only the log line for a failure.
struct BoardDriver {
  AsciiView Name;
  Status (*Start)();
};

// The board's drivers, in the order in which they start, all before the setup driver. A new one gets a row here.
constexpr BoardDriver BoardDrivers[] = {
    {"status code log", StartStatusCodeLog},
    {"watchdog", StopWatchdog},
    {"variable overlay", StartVariableOverlay},
    {"controllers", ConnectAllControllers},

    {"bus", StartBus},
    {"PCI", StartPci},
    {"chipset", StartChipset},
    {"SATA", StartSata},
    {"slots", StartSlots},
    {"power management", StartPowerManagement},
    {"super-I/O", StartSuperIo},
    {"flash service", StartFlashService},
    {"recovery", StartRecovery},
    {"network transfer", StartNetworkTransfer},
    {"server lookup", StartServerLookup},

    {"memory modules", StartMemoryModules},
    {"audio", StartAudio},
    {"LAN ports", StartLanPorts},
    {"processor information", StartCpuInfo},
    {"PS/2 port", StartPs2Port},
    {"USB core data", StartUsbCoreData},

    {"text console", StartTextConsole},
    {"monitor", StartMonitor},
    {"full HD console", StartFullHdConsole},
    {"key input", StartKeyInput},
    {"key notifications", StartKeyNotifications},
    {"pointer", StartPointer},

    {"board information", StartBoardInfo},
    {"forms", StartForms},
    {"favorites", StartFavorites},
    {"mail", StartMail},
    {"profiles", ShowProfileNames},
    {"DRAM data", StartDramData},
    {"drive mirror", StartDriveMirror},
    {"Diskolva", StartDiskolva},

    {"cell store", StartCellStore},
    {"case switch", StartCaseSwitch},
    {"supervisor", StartSupervisor},
    {"remote management", StartRemoteManagement},
    {"management engine", StartManagementEngine},
    {"clock generator", StartClockGenerator},
    {"board defaults", StartBoardDefaults},
    {"badge", StartBadge},
    {"boot services", StartBootServices},

    {"boot policy", StartBootPolicy},
    {"boot options", CreateBootOptions},
    {"legacy BIOS", StartLegacyBios},
    {"boot favorites", StartBootFavorites},
    {"drive information", StartDriveInfo},
    {"drive locks", StartDriveLocks},
    {"USB keys", RegisterUsbKeys},
};

}  // namespace

Status StartBoard(const Host& host) {
  // These three come before the loop because drivers depend on them: the board information reads
  // the flash part, and the boot options ask the scenario whether to run at all. The log writer is
  // first, so that the lines from here on reach it.
  UseLogWriter(host.WriteLog);
  UseScenario(host.Scenario);
  UseFlashPart(host.Flash);
  Log("starting");
  // As on a real board, the others start also when one of them fails.
  for (const BoardDriver& driver : BoardDrivers) {
    if (const Status status = driver.Start(); IsError(status)) Log("%a failed: %r", driver.Name, status);
  }
  Log("loading the setup driver");
  // The only status that StartBoard returns. A caller can't tell from it whether one of the
  // board's drivers failed; that is in the log alone.
  return host.LoadDriver();
}

Status RunBoard(const Host& host) {
  TRY(StartBoard(host));
  // Looked up only after StartBoard, when all the drivers have had their chance to install it.
  // Without it there is neither a memory check nor a POST.
  const auto* postManager = TRY(RequireProtocol<PostManagerProtocol>());
  // Both of these steps talk to the user or prepare for it before POST starts, and neither is a
  // reason not to boot, so an error costs a log line and no more.
  if (const Status status = OfferMemoryCheck(*postManager); IsError(status)) Log("memory check failed: %r", status);
  if (const Status status = AnnounceLockableDrives(); IsError(status)) Log("drive locks failed: %r", status);
  Log("POST begins");
  // It returns when it has handed the boot over to us in vain. The second call takes the ordinary road.
  Log("the boot came back: %r", postManager->RunPostToBootFlow());
  // The status of the first call only reaches the log; this second one is what the caller gets.
  return postManager->RunPostToBootFlow();
}

}  // namespace tavrel::refboard
