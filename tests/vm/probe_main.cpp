/*
 * Runs the driver's real entry point, then replaces the table through which the board starts the
 * POST road, so that the board calls the probe at that point instead. Handles and package lists
 * are counted before and after start-up, and a failed start-up ends there with its status, leaving
 * the road as it was. The replacement table and the flag that lets the probe run once are globals,
 * since the board uses them after EfiMain has returned.
 */
#include "base/protocol.h"
#include "entry.h"
#include "protocols/extended_key_input.h"
#include "protocols/post_hot_key.h"
#include "protocols/post_manager.h"
#include "tests/vm/probe.h"
#include "uefi/form_browser2.h"
#include "uefi/hii_database.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

PostManagerProtocol gPostManagerOfProbe;
bool gProbeHasRun;

// Enough to tell whether a start-up that failed has left something behind.
void ReportRegistrations(AsciiView when) {
  // With sizes of zero both calls only store the number of bytes they would need, which the
  // divisions below turn into counts. Their error status is expected and ignored.
  size_t handleBytes = 0, packageListBytes = 0;
  gBS->LocateHandle(uefi::SearchType::AllHandles, nullptr, nullptr, &handleBytes, nullptr);
  auto* database = LocateProtocol<uefi::HiiDatabase>();
  database->ListPackageLists(database, uefi::HiiPackageType::All, nullptr, &packageListBytes, nullptr);
  Report("%a start-up: %d handles, %d package lists, form browser at %lx", when, handleBytes / sizeof(Handle),
         packageListBytes / sizeof(HiiHandle), reinterpret_cast<uintptr_t>(LocateProtocol<uefi::FormBrowser2>()));
}

Status RunAndReport() {
  // The board tries again when the road comes back.
  if (std::exchange(gProbeHasRun, true)) return Status::Success;
  // The POST key timer would take the keys that are meant for the probe.
  if (const auto* hotKeys = LocateProtocol<PostHotKeyProtocol>()) hotKeys->StopPostKeyPolling();
  Report("probe ended: %r", RunProbe());
  return Status::Success;
}

Status TakeThePlaceOfTheRoad() {
  const Handle handle = TRY(LocateHandles(PostManagerProtocol::Id))[0];
  const auto* real = TRY(RequireProtocol<PostManagerProtocol>(handle));
  // The whole table is copied first, so that all members but RunPostToBootFlow keep working as the
  // driver set them.
  gPostManagerOfProbe = *real;
  gPostManagerOfProbe.RunPostToBootFlow = RunAndReport;
  return gBS->ReinstallProtocolInterface(handle, &PostManagerProtocol::Id, real, &gPostManagerOfProbe);
}

}  // namespace

void Pause(AsciiView name) {
  auto* keyboard = HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle);
  Report("probe paused: %a", name);
  size_t index = 0;
  while (!ReadFirstKey(*keyboard)) gBS->WaitForEvent(1, &keyboard->WaitForKey, &index);
}

extern "C" Status EfiMain(Handle image, uefi::SystemTable* systemTable) {
  UseSystemTable(systemTable);
  ReportRegistrations("before");
  const Status status = ModuleEntryPoint(image, systemTable);
  ReportRegistrations("after");
  Report("start-up ended: %r", status);
  TRY(status);
  return TakeThePlaceOfTheRoad();
}

}  // namespace tavrel
