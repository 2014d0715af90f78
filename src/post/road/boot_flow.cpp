#include "post/road/boot_flow.h"

#include "core/post_state.h"
#include "core/setup_data/tables.h"
#include "post/boot/boot_targets.h"
#include "post/menu/boot_now.h"
#include "post/security/login.h"
#include "uefi/boot_manager.h"

namespace tavrel {
namespace {

constexpr VariableName BootFlowVariable{BootFlowName, BootFlowGuid};
constexpr VariableName TpmBootFlowVariable{TpmBootFlowName, TpmBootFlowGuid};

constexpr Guid FallbackBootFileGuid = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

struct BootFlowEntry {
  BootFlow Flow;
  // Setup opens there, both at first and when nothing would boot.
  std::optional<StartPageKeys> StartPage;
  bool SetupOnly = false;
  bool Retry = false;
  bool FallbackFiles = false;
  bool SkipWait = false;
  BootFlowHandler Handler = nullptr;
};

std::optional<uint16_t> gHotKeyBootOption;
BootFlowHandler gBoardHotKeyHandler;

void BootFlowLaunchHotKeyOption() {
  if (!gHotKeyBootOption) return;
  CheckBootPassword(PasswordDemand::BySetting);
  BootOptionByNumber(*gHotKeyBootOption);
}

void BootFlowRunBoardHotKey() {
  if (gBoardHotKeyHandler != nullptr) gBoardHotKeyHandler();
}

void BootFlowBeginHandOver() { gBootFlow = BootFlow::HandOver; }

constexpr BootFlowEntry BootFlowTable[] = {
    {.Flow = BootFlow::Normal},
    {.Flow = BootFlow::SetupOnly, .StartPage = StartPageKeys{.Class = 0xF00C, .Form = 1}, .SetupOnly = true},
    {.Flow = BootFlow::SetupAtClass40, .StartPage = StartPageKeys{.Class = 0x40, .Form = 1}},
    {.Flow = BootFlow::SetupAtClass79, .StartPage = StartPageKeys{.Class = 0x79, .Form = 1}},
    {.Flow = BootFlow::FirmwareUi, .StartPage = StartPageKeys{.Class = 1, .Form = 0x27C0}},
    {.Flow = BootFlow::Spare},
    {.Flow = BootFlow::HotKeyOption, .Handler = BootFlowLaunchHotKeyOption},
    {.Flow = BootFlow::BootMenu, .Handler = ShowBootNowMenuFlow},
    {.Flow = BootFlow::BoardHotKey, .Handler = BootFlowRunBoardHotKey},
    {.Flow = BootFlow::Retry, .Retry = true, .SkipWait = true},
    {.Flow = BootFlow::HandOver, .FallbackFiles = true, .SkipWait = true, .Handler = BootFlowBeginHandOver},
};

// Null for a flow that we do not know.
const BootFlowEntry* FindCurrentFlow() {
  BootFlow flow = GetVariable<BootFlow>(TpmBootFlowVariable).ValueOr(BootFlow::Normal);
  if (flow == BootFlow::Normal) flow = StoredBootFlow();
  return FindIf(BootFlowTable, [flow](const BootFlowEntry& entry) { return entry.Flow == flow; });
}

}  // namespace

bool HasPostRequest() { return gEnterSetup || gBootFlow != BootFlow::Normal; }

void ForgetKeyFlow() {
  if (gBootFlow != BootFlow::HandOver) gBootFlow = BootFlow::Normal;
}

void RequestHotKeyOption(uint16_t bootOption) {
  gHotKeyBootOption = bootOption;
  gBootFlow = BootFlow::HotKeyOption;
}

void RequestBoardHotKey(BootFlowHandler handler) {
  gBoardHotKeyHandler = handler;
  gBootFlow = BootFlow::BoardHotKey;
}

BootFlow StoredBootFlow() { return GetVariable<BootFlow>(BootFlowVariable).ValueOr(BootFlow::Normal); }

void StoreBootFlow(BootFlow flow) {
  SetVariable(BootFlowVariable, uefi::VariableAttribute::BootService, BytesOf(flow));
}

Status RunBootFlowOnSetupEntry() {
  const BootFlowEntry* flow = FindCurrentFlow();
  if (flow == nullptr) return Status::Success;
  if (flow->Handler != nullptr) flow->Handler();
  if (flow->StartPage) SelectBootFlowStartPage(*flow->StartPage);
  if (flow->SkipWait) {
    gEnterSetup = false;
    return Status::NotStarted;
  }
  return flow->SetupOnly ? Status::Unsupported : Status::Success;
}

Status RunBootFlowOnBoot() {
  const BootFlowEntry* flow = FindCurrentFlow();
  if (flow == nullptr) return Status::Success;
  if (flow->StartPage) {
    SelectBootFlowStartPage(*flow->StartPage);
    return Status::NotStarted;
  }
  if (flow->FallbackFiles) {
    LaunchFileFromFileSystems(uefi::RemovableMediaBootFile);
    LaunchFvFile(FallbackBootFileGuid);
  }
  return flow->Retry ? Status::NotStarted : Status::Unsupported;
}

void SelectBootFlowStartPage(const StartPageKeys& keys) {
  const PageRecord* page = FindIf(gPageList, [&keys](const PageRecord& page) {
    const PageIdRecord* id = GetPageId(page);
    return id != nullptr && id->Class == keys.Class && id->Subclass == keys.Subclass && page.Form == keys.Form;
  });
  if (page == nullptr) return;
  gEnterSetup = true;
  gStartPage = page - gPageList.begin();
}

}  // namespace tavrel
