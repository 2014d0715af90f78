#include "base/protocol.h"
#include "protocols/board_status.h"
#include "protocols/boot_failure_info.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

BoardStatusBlock gStatusBlock;
BootFailureInfoProtocol gFailureInfo;

Status GetStatusBlock(BoardStatusProtocol*, const BoardStatusBlock** block) {
  *block = &gStatusBlock;
  return Status::Success;
}

constexpr BoardStatusProtocol BoardStatus{.GetStatusBlock = GetStatusBlock};

}  // namespace

Status StartSupervisor() {
  gStatusBlock.Command = ScenarioNumber("supervisor.command", 0);
  if (ScenarioFlag("supervisor.clear_passwords")) gStatusBlock.Flags |= BoardStatusBlock::ClearPasswords;
  if (ScenarioFlag("supervisor.delete_settings")) gStatusBlock.Flags |= BoardStatusBlock::DeleteSettings;
  gFailureInfo.FailedBoots = std::min<uint64_t>(ScenarioNumber("supervisor.failed_boots", 0), UINT8_MAX);
  gFailureInfo.Recovery = ScenarioFlag("supervisor.recovery");
  gFailureInfo.NoticeAllowed = 1;
  gFailureInfo.RunsUntuned = 1;
  TRY(InstallOnNewHandle(BoardStatus));
  return InstallOnNewHandle(gFailureInfo);
}

}  // namespace tavrel::refboard
