#include "refboard/board_info.h"

#include "core/base/protocol.h"
#include "protocols/board_info.h"

namespace tavrel::refboard {
namespace {

constexpr BoardInfoProtocol BoardInfo{
    .Identity = {.Signature = {'$', 'F', 'W', 'I', 'D', 'E', 'N', '$'},
                 .Model = {"Reference Board"},
                 .VersionLetter = 'P',
                 .VersionMajor = 1,
                 .VersionMinor = 20,
                 .VersionSuffix = ' ',
                 .ProfileVersionMajor = 1},
    .BoardName = "Reference Board",
    .FirmwareVersion = "P1.20",
};

}  // namespace

Status StartBoardInfo() { return InstallOnNewHandle(BoardInfo); }

}  // namespace tavrel::refboard
