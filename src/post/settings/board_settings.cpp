#include "post/settings/board_settings.h"

#include "base/halt.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/browser/working_copy.h"
#include "core/variables/driver_call.h"
#include "core/variables/values.h"
#include "protocols/board_settings.h"
#include "protocols/chipset_setup.h"

namespace tavrel {
namespace {

constexpr Guid ImageSecurityDatabaseGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

// For each byte of Setup.BoardDefaults, the byte of the board's block that it comes from.
constexpr decltype(SetupVariable::BoardDefaults) BoardDefaultSources{3, 5, 10, 11, 12, 1, 13, 2, 9, 4, 6, 14};

// The preset that changes how the chipset is strapped.
constexpr uint8_t ExtremePreset = 12;

std::optional<SetupVariable> gSetupAtEntry;

bool HasWakeSource(const SetupVariable& setup) {
  const UsbSupport usb = GetVariable<UsbSupport>(UsbSupportName).ValueOr({});
  const std::array sources{setup.WakeOnKeyboard, setup.WakeOnPcie, setup.WakeOnRing, usb.WakeOnKeyboard,
                           usb.WakeOnMouse};
  return std::ranges::count(sources, Toggle::Enabled) != 0;
}

// Runs after every save, so it must not wear the flash with a value that is there already.
Status DisableDeepSleep() {
  auto chipset = TRY(GetVariableAlloc(ChipsetSetupName));
  constexpr size_t Offset = offsetof(ChipsetSetup, DeepSleep);
  if (const auto now = ReadAt<Toggle>(chipset, Offset); now && *now == Toggle::Disabled) return Status::Success;
  TRY(WriteAt(chipset, Offset, Toggle::Disabled));
  return SetVariable(ChipsetSetupName, uefi::VariableAttribute::Persistent, chipset);
}

bool IsPresent(const VariableName& variable) {
  size_t size = 0;
  return gRT->GetVariable(variable.Name, &variable.Vendor, nullptr, &size, nullptr) == Status::BufferTooSmall;
}

bool NeedsPlatformReset(const SetupVariable& before, const SetupVariable& now) {
  return before.Multithreading != now.Multithreading || before.ActiveCores != now.ActiveCores ||
         before.Virtualization != now.Virtualization || before.IoVirtualization != now.IoVirtualization ||
         (before.TrustedExecution == Toggle::Enabled && now.TrustedExecution == Toggle::Disabled) ||
         (before.TuningPreset == ExtremePreset && now.TuningPreset != ExtremePreset);
}

}  // namespace

void RewriteIntelSetupAfterSave() {
  if (const auto setup = GetVariable<SetupVariable>(SetupVariableName); setup && HasWakeSource(*setup)) {
    DisableDeepSleep();
  }
}

void ApplyBoardDefaultsAfterLoad() {
  const auto* block = LocateProtocol<BoardDefaultsBlockProtocol>();
  if (block == nullptr) return;
  auto values = BoardDefaultSources;
  for (uint8_t& value : values) value = block->Bytes[value];
  SetControlValue(FixedVariable::Setup, offsetof(SetupVariable, BoardDefaults), values);
}

void UpdateSecureBootStatus() {
  const SecureVarPresent keys{.Forbidden = IsPresent({u"dbx", ImageSecurityDatabaseGuid}),
                              .Timestamps = IsPresent({u"dbt", ImageSecurityDatabaseGuid}),
                              .Allowed = IsPresent({u"db", ImageSecurityDatabaseGuid}),
                              .KeyExchangeKeys = IsPresent(GlobalVariable(u"KEK")),
                              .PlatformKey = IsPresent(GlobalVariable(u"PK"))};
  SetVariable(SecureVarPresentName, uefi::VariableAttribute::BootService, BytesOf(keys));

  const ScopedValue asIfCalled{gDriverCall, gDriverCall.value_or(DriverCall{})};
  HiiSetBrowserData(SecureVarPresentName, BytesOf(keys));
  for (const VariableName& state : {GlobalVariable(u"SecureBoot"), GlobalVariable(u"SetupMode")}) {
    if (const auto value = GetVariable<uint8_t>(state)) HiiSetBrowserData(state, BytesOf(*value));
  }
}

void SnapshotSetupOnEntry() {
  if (const auto setup = GetVariable<SetupVariable>(SetupVariableName)) gSetupAtEntry = *setup;
}

void CheckIntelSetupChangeOnExit() {
  const auto setup = GetVariable<SetupVariable>(SetupVariableName);
  if (!gSetupAtEntry || !setup || !IsPresent(ChipsetSetupName) || !NeedsPlatformReset(*gSetupAtEntry, *setup)) return;
  gRT->ResetSystem(uefi::ResetType::PlatformSpecific, Status::Success, 0, nullptr);
  Halt();
}

}  // namespace tavrel
