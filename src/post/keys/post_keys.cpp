#include "post/keys/post_keys.h"

#include "base/debug.h"
#include "base/protocol.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "display/images/gif_animation.h"
#include "display/layers/screen.h"
#include "display/pointer.h"
#include "display/text_screen/post_messages.h"
#include "post/keys/board_keys.h"
#include "post/keys/boot_hot_keys.h"
#include "post/road/boot_flow.h"
#include "post/screen/messages.h"
#include "protocols/post_signals.h"
#include "resources/string_ids.h"
#include "uefi/simple_text_input.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

constexpr std::array OemHotKeyCheckList{MatchFlarionHotkey};

bool gBootMenuMessageShown;

bool IsUnmodified(const ExtendedKeyRecord& key, uefi::ScanCode scan) {
  return uefi::ScanCode{key.ScanCode} == scan && key.Character == 0 && MatchKeyShiftState(key.ShiftState, 0);
}

bool IsSetupKey(const ExtendedKeyRecord& key) {
  return key.Set1ScanCode == Set1Delete || IsUnmodified(key, uefi::ScanCode::Delete) ||
         IsUnmodified(key, uefi::ScanCode::F2);
}

void RequestSetup() {
  if (!std::exchange(gEnterSetup, true)) ReportStatusCodeEx(uefi::StatusCodeType::Progress, PostCode::SetupKeyPressed);
}

void RequestBootMenu() {
  if (!std::exchange(gBootMenuMessageShown, true)) DisplayPostMessage(ConsoleString(Str::EnteringBootMenu));
  gBootFlow = BootFlow::BootMenu;
}

BootFlowHandler RunOemHotKeyChecks(const ExtendedKeyRecord& key) {
  for (const auto check : OemHotKeyCheckList) {
    if (const BootFlowHandler handler = check(key)) return handler;
  }
  return nullptr;
}

void LeaveQuietBoot() {
  gQuietBoot = false;
  PointerHide();
  StopLogoAnimations();
  CallHook(LeaveQuietBootHook);
  RedrawPostScreen();
}

void HandlePostKey(const ExtendedKeyRecord& key) {
  if (IsSetupKey(key)) {
    RequestSetup();
  } else if (IsUnmodified(key, uefi::ScanCode::F11)) {
    RequestBootMenu();
  } else if (const auto option = FindBootHotKey(key)) {
    RequestHotKeyOption(*option);
  } else if (const BootFlowHandler handler = RunOemHotKeyChecks(key)) {
    RequestBoardHotKey(handler);
  } else if (gQuietBoot && key.Character == uefi::CharTab && key.ScanCode == 0) {
    LeaveQuietBoot();
  }
}

}  // namespace

void PollPostHotKeys() {
  auto* keyboard = HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle);
  if (keyboard == nullptr || gST->ConIn == nullptr || HasPostRequest()) return;
  // The key timer runs on while another driver shows its forms, whose keys these are.
  if (gScreen) return;
  while (const auto key = ReadFirstKey(*keyboard)) HandlePostKey(*key);
}

}  // namespace tavrel
