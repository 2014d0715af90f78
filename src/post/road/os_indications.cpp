#include "post/road/os_indications.h"

#include "post/road/boot_flow.h"
#include "uefi/boot_manager.h"

namespace tavrel {
namespace {

constexpr VariableName OsIndicationsVariable = GlobalVariable(u"OsIndications");
constexpr VariableName OsIndicationsSupportedVariable = GlobalVariable(u"OsIndicationsSupported");

}  // namespace

Status HandleOsIndications() {
  TRY(SetVariable(OsIndicationsSupportedVariable, uefi::VariableAttribute::UntilReset,
                  BytesOf(uefi::BootToFirmwareUi)));

  uint32_t attributes = 0;
  const uint64_t indications = TRY(GetVariable<uint64_t>(OsIndicationsVariable, &attributes));
  if ((indications & uefi::BootToFirmwareUi) == 0) return Status::Success;
  StoreBootFlow(BootFlow::FirmwareUi);
  return SetVariable(OsIndicationsVariable, attributes, BytesOf(indications & ~uefi::BootToFirmwareUi));
}

}  // namespace tavrel
