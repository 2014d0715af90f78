#include "base/protocol.h"
#include "protocols/board_settings.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

BoardDefaultsBlockProtocol gBlock;

}  // namespace

Status StartBoardDefaults() {
  AsciiView list = ScenarioText("defaults.block");
  for (uint8_t& byte : gBlock.Bytes) byte = ParseScenarioNumber(TakeListItem(list)).value_or(0);
  return InstallOnNewHandle(gBlock);
}

}  // namespace tavrel::refboard
