#include "protocols/case_open.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr VariableName Latch{u"CaseOpenLatch", SetupVariableGuid};
constexpr uint8_t Set = 1;

}  // namespace

// Only one of the two flags is raised, so that the user is warned once.
Status StartCaseSwitch() {
  if (ScenarioFlag("case.open")) {
    TRY(SetVariable(CaseOpenStatusName, uefi::VariableAttribute::BootService, BytesOf(Set)));
    return SetVariable(Latch, uefi::VariableAttribute::NonVolatile | uefi::VariableAttribute::BootService,
                       BytesOf(Set));
  }
  if (!GetVariable<uint8_t>(Latch)) return Status::Success;
  return SetVariable(CaseOpenStoredName, uefi::VariableAttribute::BootService, BytesOf(Set));
}

Status ForgetCaseOpening() { return DeleteVariable(Latch); }

}  // namespace tavrel::refboard
