#include "base/protocol.h"
#include "protocols/remote_boot_request.h"
#include "refboard/log.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

bool IsRequested(AsciiView request) { return ScenarioText("remote.request") == request; }

constexpr RemoteBootRequestProtocol RemoteRequests{
    .WantsBootAction = [] { return IsRequested("boot_action"); },
    .WantsBootManager = [] { return IsRequested("boot_manager"); },
    .WantsSetup = [] { return IsRequested("setup"); },
    .RunBootAction = [] { Log("remote: boot action"); },
    .LocksKeyboard = [] { return IsRequested("keyboard_lock"); },
};

}  // namespace

Status StartRemoteManagement() { return InstallOnNewHandle(RemoteRequests); }

}  // namespace tavrel::refboard
