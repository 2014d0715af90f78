// The boot menu, which F11 opens during POST.
#pragma once

#include "base/string.h"

namespace tavrel {

struct BootNowListEntry {
  String Name;
  uint16_t Index;  // In the boot list, which also counts the hidden options.
};

// What a menu offers. It answers by putting an entry's index into gBootNowChoice, or by setting gEnterSetup.
inline constinit List<BootNowListEntry> gBootNowList;

// Where a menu opens: on the entry that was chosen last, when its boot came back, or else on the first.
size_t BootNowHighlight();

// Shows the menu, and again after each boot that comes back, until the user leaves it without a choice.
void ShowBootNowMenuFlow();

// The two menus. The second is for a board that lists none in its hook table, and for a machine without graphics.
void RunGraphicalBootNowPopup();
void ShowBbsMenuPopup();

}  // namespace tavrel
