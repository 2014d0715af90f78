// The door through which the board drives Tavrel. Tavrel installs it; no member takes the interface as an argument.
// A member that prints or shows something answers Status::NotReady while there is no console output.
#pragma once

#include <array>

#include "uefi/types.h"

namespace tavrel {

// How far POST has come. The order matters: code asks for "at least" a state.
enum class PostStatus : uint32_t {
  Loaded,
  TextScreen,
  LogoShown,
  BootManagerReady,
  EnteringSetup,
  SetupRunning,
  BootMenu,
  Booting,
};

// Where on the screen something is drawn; a number that is not listed counts as TopLeft.
// An offset is the distance from the edge named, and does not apply along an axis that is centred.
enum class Placement : uint32_t {
  TopLeft,
  TopCenter,
  TopRight,
  RightMiddle,
  BottomRight,
  BottomCenter,
  BottomLeft,
  LeftMiddle,
  Center,
};

enum class MessageBoxType : uint8_t { NoButtons, Ok, OkCancel, YesNo, Options, Progress, Plain, YesNoDefaultNo };

enum class ProgressBoxStep : uint8_t { Open = 1, Update, Close };

// The only option that DisplayPostMessageAt knows.
inline constexpr size_t PostMessageAtCursor = 1;

// A style bit of DisplayMsgBoxEx.
inline constexpr uint32_t MessageBoxClearsScreen = 0x1000;

struct BoxKey {
  uint16_t ScanCode;
  char16_t Character;
  uint32_t ShiftState;
};
static_assert(sizeof(BoxKey) == 8);

struct SelectionItem {
  static constexpr uint8_t LeftOut = 2;

  StringId Text;
  std::array<uint8_t, 30> Reserved;
  uint8_t Flag;
  std::array<uint8_t, 7> Reserved2;
};
static_assert(sizeof(SelectionItem) == 40);

struct PostManagerProtocol {
  static constexpr Guid Id = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  // Finishes POST and boots. It returns only from a nested call, which runs setup, or when the boot is handed over.
  Status (*RunPostToBootFlow)();

  Status (*DisplayPostMessage)(const char16_t* message);
  Status (*DisplayPostMessageAt)(const char16_t* message, size_t option);
  Status (*DrawQuietBootMessage)(const char16_t* message, int64_t x, int64_t y, Placement placement, Pixel foreground,
                                 Pixel background);
  Status (*DisplayPostMsgBox)(const char16_t* title, const char16_t* message, MessageBoxType type, uint8_t* button);
  // Leaves the quiet-boot logo for the text POST screen.
  Status (*SwitchToPostScreen)();
  Status (*SetPostCursorPosition)(size_t column, size_t row);
  Status (*GetPostCursorPosition)(size_t* column, size_t* row);

  Status (*InitPostProgressBar)(size_t x, size_t y, size_t width, size_t height, size_t steps);
  Status (*AdvancePostProgressBar)();
  PostStatus (*GetPostStatus)();

  // A box that takes no input. Unless `seconds` is 0 a timer closes it.
  Status (*DisplayInfoBox)(const char16_t* title, const char16_t* message, size_t seconds, EventHandle* timer);
  // The text attribute of POST messages; 0 keeps the colours that the cells have.
  Status (*SetPostOptionFlag)(uint8_t attribute);
  Status (*DisplayPostListPopup)(HiiHandle strings, StringId title, size_t reserved, const SelectionItem* items,
                                 uint16_t itemCount, uint16_t* chosen);
  // One of `hotKeys` ends the box with `key` set and no selection.
  Status (*DisplayMsgBoxEx)(const char16_t* title, const char16_t* message, const char16_t* footer, uint32_t style,
                            MessageBoxType type, const StringId* options, uint16_t optionCount, const BoxKey* hotKeys,
                            uint16_t hotKeyCount, uint8_t* selection, BoxKey* key);
  // Open sets `box`, which the other steps take; Update reports a key pressed meanwhile.
  Status (*DisplayProgressBox)(ProgressBoxStep step, const char16_t* title, const char16_t* message,
                               const char16_t* footer, size_t percent, void** box, BoxKey* key);
  Status (*GetPostOptionFlag)(uint8_t* attribute);
  Status (*PostManagerUnsupported)();
};
static_assert(sizeof(PostManagerProtocol) == 18 * sizeof(void*));

}  // namespace tavrel
