// Moments of POST that a board's driver can hear of: it registers a protocol notification on the GUID.
#pragma once

#include "uefi/types.h"

namespace tavrel {

// Setup or the boot menu is about to show.
inline constexpr Guid SetupEnteredNotifyGuid = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
// A UEFI image is about to be started.
inline constexpr Guid BeforeUefiBootNotifyGuid = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
// For the first time, an option of the boot order has failed or returned.
inline constexpr Guid BootAttemptReturnedNotifyGuid = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;
// A save, or a load of the defaults, changes the boot order or the order of the legacy devices.
inline constexpr Guid BootOrderChangedEventGuid = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
// Setup has stored all its variables.
inline constexpr Guid SetupChangesSavedEventGuid = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;

// The list of DriveInfoProtocol has been filled. This one stays installed.
inline constexpr Guid DriveInfoStartedMarker = "BFA55D7E-E5E4-494C-AB94-308F18AB8F1A"_guid;

// An event group: the POST screen has been drawn, and there is a console input.
inline constexpr Guid ConsoleInReadyEventGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

// The password prompt starts, has one of three outcomes, and ends.
inline constexpr Guid PasswordPromptStartSignal = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
inline constexpr Guid PasswordInvalidSignal = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
inline constexpr Guid UserLoginSignal = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
inline constexpr Guid AdminLoginSignal = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
inline constexpr Guid PasswordPromptDoneSignal = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

// The other way round: a started program that installs this is given a cleared console with a cursor.
inline constexpr Guid BootConsoleGuid = "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid;

// Our codes for the status-code service.
namespace PostCode {
inline constexpr uint32_t SetupKeyPressed = 0x8101;
inline constexpr uint32_t SetupRunning = 0x0305'0006;
inline constexpr uint32_t UserInterfaceStarts = 0x0305'0007;
inline constexpr uint32_t ReadyToBoot = 0x0305'1001;
inline constexpr uint32_t PasswordPrompt = 0x0305'1006;
// These are errors.
inline constexpr uint32_t InvalidPassword = 0x0305'1001;
inline constexpr uint32_t BootOptionNotLoaded = 0x0305'1002;
inline constexpr uint32_t BootOptionFailed = 0x0305'1003;
}  // namespace PostCode

}  // namespace tavrel
