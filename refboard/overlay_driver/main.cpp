// variable_overlay.efi: the board's variable overlay as a runtime driver, so that the operating system reads and
// writes through it as the board does. QEMU's firmware records a runtime image's code as code only for images that
// it loads before its end of DXE, which a card's option ROM is; the board's flash part carries it as one.
#include "base/protocol.h"
#include "refboard/overlay_driver/memory_attributes.h"
#include "refboard/stock_menu.h"
#include "refboard/variable_overlay.h"

namespace tavrel::refboard {
namespace {

Status Start() {
  ShelterGlobalVariables(StockResets, Shelter);
  return InstallVariableOverlay(OverlayLife::WhileTheMachineRuns);
}

constexpr VariableOverlayProtocol gOverlay{Start};

}  // namespace

extern "C" Status EfiMain(Handle image, uefi::SystemTable* systemTable) {
  UseSystemTable(systemTable);
  TRY(RecordCodeOf(image));
  return InstallOnNewHandle(gOverlay);
}

}  // namespace tavrel::refboard
