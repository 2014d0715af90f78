#include "entry.h"

#include "core/base/result.h"
#include "core/hii/protocols.h"
#include "core/hooks/hooks.h"
#include "core/image_handle.h"
#include "core/startup/own_strings.h"
#include "display/text_screen/text_screen.h"
#include "platform/hardware.h"

namespace tavrel {
namespace {

Status SetupModuleInit() {
  TRY(HiiLocateProtocols());
  // Without our texts the machine still boots.
  RegisterOwnStrings(gImageHandle);
  InitTextScreenBuffers();
  CallHook(ModuleStartHook);
  return Status::Success;
}

}  // namespace

Status ModuleEntryPoint(Handle image, uefi::SystemTable* systemTable) {
  UseSystemTable(systemTable);
  gImageHandle = image;
  EnableAcpiIoDecoding();
  return SetupModuleInit();
}

}  // namespace tavrel
