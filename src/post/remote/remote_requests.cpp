#include "post/remote/remote_requests.h"

#include "base/protocol.h"
#include "core/post_state.h"
#include "post/boot/option_order.h"
#include "protocols/board_status.h"
#include "protocols/remote_boot_request.h"

namespace tavrel {
namespace {

bool BoardWantsBootAction() {
  auto* status = LocateProtocol<BoardStatusProtocol>();
  const BoardStatusBlock* block = nullptr;
  return status != nullptr && !IsError(status->GetStatusBlock(status, &block)) && block != nullptr &&
         block->Command == BoardStatusBlock::RunBootAction;
}

}  // namespace

bool EnterSetupOnVendorRequest() {
  if (const auto* remote = LocateProtocol<RemoteBootRequestProtocol>()) {
    if (remote->WantsSetup()) gEnterSetup = true;
    (void)InstallMarker(EnterSetupRequestMarker);
  }
  return false;
}

void SetBootManagerOnVendorRequest() {
  const auto* remote = LocateProtocol<RemoteBootRequestProtocol>();
  if (remote != nullptr && remote->WantsBootManager()) RequestBootManager();
}

void RunVendorPostStep() {
  const auto* remote = LocateProtocol<RemoteBootRequestProtocol>();
  if (remote == nullptr) return;
  if (remote->WantsBootManager() || remote->WantsBootAction() || BoardWantsBootAction()) remote->RunBootAction();
}

}  // namespace tavrel
