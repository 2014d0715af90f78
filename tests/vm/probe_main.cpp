#include "core/base/protocol.h"
#include "entry.h"
#include "protocols/extended_key_input.h"
#include "protocols/post_manager.h"
#include "tests/vm/probe.h"

namespace tavrel {
namespace {

PostManagerProtocol gPostManagerOfProbe;

Status RunAndReport() {
  const Status status = RunProbe();
  Report("probe ended: %r", status);
  return status;
}

Status TakeThePlaceOfTheRoad() {
  gPostManagerOfProbe.RunPostToBootFlow = RunAndReport;
  if (LocateProtocol<PostManagerProtocol>() == nullptr) return InstallOnNewHandle(gPostManagerOfProbe);
  const Handle handle = TRY(LocateHandles(PostManagerProtocol::Id))[0];
  const auto* real = TRY(RequireProtocol<PostManagerProtocol>(handle));
  gPostManagerOfProbe = *real;
  gPostManagerOfProbe.RunPostToBootFlow = RunAndReport;
  return gBS->ReinstallProtocolInterface(handle, &PostManagerProtocol::Id, real, &gPostManagerOfProbe);
}

}  // namespace

void Pause(AsciiView name) {
  auto* keyboard = HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle);
  Report("probe paused: %a", name);
  size_t index = 0;
  for (ExtendedKeyRecord key; IsError(keyboard->ReadKey(keyboard, &key));) {
    gBS->WaitForEvent(1, &keyboard->WaitForKey, &index);
  }
}

extern "C" Status EfiMain(Handle image, uefi::SystemTable* systemTable) {
  TRY(ModuleEntryPoint(image, systemTable));
  return TakeThePlaceOfTheRoad();
}

}  // namespace tavrel
