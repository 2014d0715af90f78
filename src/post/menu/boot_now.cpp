#include "post/menu/boot_now.h"

#include "base/variable.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "core/variables/cache.h"
#include "display/graphics/console_graphics.h"
#include "display/text_screen/text_screen.h"
#include "post/boot/boot_list.h"
#include "post/boot/boot_targets.h"
#include "post/security/login.h"
#include "ui/popups/boot_failures.h"
#include "ui/post_calls.h"

namespace tavrel {
namespace {

constexpr VariableName BootNowCountVariable{u"BootNowCount", "052E6EB0-F240-42C5-8309-45874545C6B4"_guid};

// The names are copies: a program that is started from the menu can have the options loaded anew.
Status BuildBootNowList() {
  gBootNowList.Clear();
  const auto count = static_cast<uint16_t>(std::min<size_t>(GetBootListSize(), NoBootNowChoice));
  SetVariable(BootNowCountVariable, uefi::VariableAttribute::BootService, BytesOf(count));
  TRY(LoadVariableCache(&gStdDefaultCache));
  SetTextGrid(FullTextGrid);
  for (uint16_t index = 0; index < count; ++index) {
    const auto name = GetBootListEntryName(index, LegacyGroups::Expanded, ListOrder::ByRecord);
    if (name) TRY(gBootNowList.Append({TRY(String::From(*name)), index}));
  }
  return Status::Success;
}

constinit uint16_t gLastBootNowChoice = NoBootNowChoice;

bool AskForEntry() {
  gPostStatus = PostStatus::BootMenu;
  gLastBootNowChoice = std::exchange(gBootNowChoice, NoBootNowChoice);
  BuildBootNowList();
  CallHookOr(BootNowMenuHook, ShowBbsMenuPopup);
  return gBootNowChoice != NoBootNowChoice && !gEnterSetup;
}

void BootBbsMenuSelection() {
  if (!gEnterSetup) BootListEntry(gBootNowChoice, LegacyGroups::Expanded);
}

}  // namespace

size_t BootNowHighlight() {
  const auto* last = FindIf(gBootNowList, [](const BootNowListEntry& it) { return it.Index == gLastBootNowChoice; });
  return last != nullptr ? static_cast<size_t>(last - gBootNowList.begin()) : 0;
}

void ShowBootNowMenuFlow() {
  gPostStatus = PostStatus::BootMenu;
  CheckBootPassword(PasswordDemand::Always);
  BeforeInteractiveUi();
  while (AskForEntry()) {
    CallHookOr(BootNowPickHook, BootBbsMenuSelection);
    // The menu comes back, after the user has read why the choice did not start. Setting the console's mode for the
    // attempt has cleared part of the display in text, so the box stands on a display cleared whole.
    if (HasUntoldBootFailures()) ClearGraphicsScreen();
    TellBootFailures();
  }
  gBootNowList.Clear();
}

}  // namespace tavrel
