/*
 * Publishes the board's name and firmware version as a protocol. The version numbers are first
 * taken from the flash part, if it holds this board's identity, so clients never see the built-in
 * ones in their place.
 */
#include "refboard/board_info.h"

#include "base/format.h"
#include "base/protocol.h"
#include "protocols/board_info.h"
#include "refboard/flash/flash.h"

namespace tavrel::refboard {
namespace {

constinit BoardInfoProtocol gBoardInfo{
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

// Static, because the protocol keeps only a pointer to the text.
std::array<char, 16> gVersionText;

// The code that runs stays the same, but after an update the board goes by the new image's version.
void TakeVersionFromFlash() {
  const auto flashed = ReadAt<FirmwareIdentity>(FlashPart(), FlashedIdentityOffset);
  FirmwareIdentity& own = gBoardInfo.Identity;
  // An absent flash part, or one with another signature or model, leaves the built-in P1.20.
  if (!flashed || flashed->Signature != own.Signature || flashed->Model != own.Model) return;
  own.VersionMajor = flashed->VersionMajor;
  own.VersionMinor = flashed->VersionMinor;
  // Only the two numbers come from the flash; the letter stays. Major 1 and minor 5 give "P1.05".
  AsciiSPrint(gVersionText, "%c%d.%02d", own.VersionLetter, own.VersionMajor, own.VersionMinor);
  gBoardInfo.FirmwareVersion = gVersionText.data();
}

}  // namespace

Status StartBoardInfo() {
  TakeVersionFromFlash();
  return InstallOnNewHandle(gBoardInfo);
}

}  // namespace tavrel::refboard
