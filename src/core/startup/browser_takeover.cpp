#include "core/startup/browser_takeover.h"

#include "base/protocol.h"

namespace tavrel {

Status BrowserTakeover::Begin(Handle handle, const uefi::FormBrowser2& ours) {
  // Most often there is none; one that will not go stays beside ours.
  UninstallFormBrowser2();
  const Status status = InstallProtocol(handle, ours);
  if (IsError(status)) {
    Undo();
  } else {
    ours_ = {handle, &ours};
  }
  return status;
}

void BrowserTakeover::Undo() {
  if (const Instance ours = std::exchange(ours_, {}); ours.Interface != nullptr) {
    UninstallProtocol(ours.Carrier, *ours.Interface);
  }
  if (Instance other = std::exchange(displaced_, {}); other.Interface != nullptr) {
    InstallProtocol(other.Carrier, *other.Interface);
  }
}

Status BrowserTakeover::UninstallFormBrowser2() {
  const Handle carrier = TRY(LocateHandles(uefi::FormBrowser2::Id))[0];
  const auto* browser = TRY(RequireProtocol<uefi::FormBrowser2>(carrier));
  // A handle goes with its last protocol, and its address may then become another's.
  const bool handleGoes = ProtocolsPerHandle(carrier).size() <= 1;
  TRY(UninstallProtocol(carrier, *browser));
  displaced_ = {handleGoes ? nullptr : carrier, browser};
  return Status::Success;
}

}  // namespace tavrel
