#include "protocols/legacy_device_status.h"
#include "refboard/devices/devices.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {

Status StartPs2Port() {
  const AsciiView device = ScenarioText("ps2.device", "keyboard");
  uint16_t status = 0;
  if (device == "keyboard") status = LegacyDeviceStatus::Keyboard;
  if (device == "mouse") status = LegacyDeviceStatus::Mouse;
  return SetVariable(LegacyDeviceStatusVariable, uefi::VariableAttribute::BootService, BytesOf(status));
}

}  // namespace tavrel::refboard
