// Reports the inventory without a screen: as the machine is, and then on hardware that does not answer.
#include "base/protocol.h"
#include "board/boarvix/boarvix.h"
#include "display/layers/screen.h"
#include "post/settings/drive_list.h"
#include "protocols/boarvix.h"
#include "protocols/cpu_info.h"
#include "protocols/drive_info.h"
#include "protocols/forwarded_hardware.h"
#include "protocols/usb_core_data.h"
#include "tests/vm/probe.h"

namespace tavrel {
namespace {

// What every read of the dead hardware returns, whatever the address. RunProbe changes it between
// reports.
uint32_t gEverywhere;
size_t gWrites;

constexpr ForwardedHardwareProtocol DeadHardware{[](const HardwareAccess*) { return gEverywhere; },
                                                 [](const HardwareAccess*, uint32_t) { ++gWrites; }};

Status ReportInventory(AsciiView name) {
  char16_t* stored = nullptr;
  const String text = TRY(AdoptPoolString(TRY(RequireProtocol<BoarvixProtocol>())->GetSystemConfigText(&stored)));
  for (StringView rest = text; !rest.empty();) Report("%a: %S", name, TakeUntil(rest, u'\n'));
  return Status::Success;
}

// Uninstalls the protocol from the first handle that has it. If there is none, the error ends the
// probe, so all four protocols removed below must be present.
template <typename Protocol>
Status Remove() {
  const Handle handle = TRY(LocateHandles(Protocol::Id))[0];
  return UninstallProtocol(handle, *HandleProtocol<Protocol>(handle));
}

}  // namespace

Status RunProbe() {
  StartVendorSetupService();
  InstallBoarvixProtocol();
  TRY(ReportInventory("first"));

  TRY(Remove<ForwardedHardwareProtocol>());
  TRY(Remove<UsbCoreDataProtocol>());
  TRY(Remove<DriveInfoProtocol>());
  TRY(Remove<CpuInfoProtocol>());
  // Installed only after the real protocol is gone, so that a lookup cannot find the real one
  // first.
  TRY(InstallOnNewHandle(DeadHardware));
  // All ones is what a read from an absent PCI device gives; all zeros is the opposite extreme.
  for (const uint32_t value : {UINT32_MAX, 0U}) {
    gEverywhere = value;
    TRY(ReportInventory("dead"));
  }
  // The second value is a comparison, not a count: 1 if a screen exists, 0 if none was made.
  Report("writes: %d, screens: %d", gWrites, gScreen != nullptr);
  return Status::Success;
}

}  // namespace tavrel
