#include "base/protocol.h"
#include "base/variable.h"
#include "protocols/boot_flow.h"
#include "protocols/launch_service.h"
#include "protocols/post_hot_key.h"
#include "refboard/boot/boot.h"
#include "refboard/log.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr VariableName TimeoutVariable = GlobalVariable(u"Timeout");
constexpr uint16_t DefaultTimeout = 3;

Status SetDefaultTimeout() {
  if (GetVariableAlloc(TimeoutVariable).Error() != Status::NotFound) return Status::Success;
  return SetVariable(TimeoutVariable, uefi::VariableAttribute::Persistent, BytesOf(DefaultTimeout));
}

Status RequestBootFlow() {
  const auto flow = static_cast<BootFlow>(ScenarioNumber("boot.flow", 0));
  if (flow == BootFlow::Normal) return Status::Success;
  return SetVariable({BootFlowName, BootFlowGuid}, uefi::VariableAttribute::BootService, BytesOf(flow));
}

// A real board would start the loader that it remembers from the last boot. This one remembers none, and says no.
Status Launch() {
  Log("asked to launch option %04X", TRY(GetVariable<uint16_t>(GlobalVariable(u"BootCurrent"))));
  return Status::NotFound;
}

constexpr LaunchServiceProtocol LaunchService{Launch};
constexpr PostPolicyDataProtocol Policy;

}  // namespace

Status StartBootPolicy() {
  TRY(InstallOnNewHandle(Policy));
  TRY(InstallOnNewHandle(LaunchService));
  TRY(RequestBootFlow());
  return SetDefaultTimeout();
}

}  // namespace tavrel::refboard
