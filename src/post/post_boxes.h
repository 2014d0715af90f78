// The boxes that other drivers show through PostManagerProtocol, during POST or inside setup.
#pragma once

#include "protocols/post_manager.h"

namespace tavrel {

Status DisplayPostMsgBox(const char16_t* title, const char16_t* message, MessageBoxType type, uint8_t* button);

Status DisplayPostListPopup(HiiHandle strings, StringId title, size_t reserved, const SelectionItem* items,
                            uint16_t itemCount, uint16_t* chosen);
Status DisplayMsgBoxEx(const char16_t* title, const char16_t* message, const char16_t* footer, uint32_t style,
                       MessageBoxType type, const StringId* options, uint16_t optionCount, const BoxKey* hotKeys,
                       uint16_t hotKeyCount, uint8_t* selection, BoxKey* key);

Status DisplayProgressBox(ProgressBoxStep step, const char16_t* title, const char16_t* message, const char16_t* footer,
                          size_t percent, void** box, BoxKey* key);

Status DisplayInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EventHandle* timer);

}  // namespace tavrel
