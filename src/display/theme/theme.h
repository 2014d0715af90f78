// The measures and pictures that several parts of setup share. Those of a single reader stand beside it.
#pragma once

#include "display/layers/graphics_ui.h"
#include "display/theme/themed.h"

namespace tavrel {

// A button's picture in each state, as volume files. One without an active look has no third.
struct ButtonImages {
  Guid Normal{};
  Guid Highlighted{};
  Guid Active{};
};

// Where the five areas of a page lie.
struct FrameLayouts {
  Rect ItemList;
  Rect PageTabs;
  Rect HelpText;
  Rect Clock;
  Rect Language;
};

// A row of the item list: a prompt, and a value to the right of it.
struct RowMetrics {
  int Height;
  int Spacing;  // What a list adds to a line of text.
  int Margin;   // What the item list adds to that.
  int PromptWidth;
  int ValueGap;
  int ValueWidth;
  int ValueMargin;  // Of the value's width, what its text leaves free.
};

struct ThemeImages {
  std::array<ButtonImages, 8> Tabs;
  std::array<ButtonImages, 8> TabIcons;
  ButtonImages Back;
  ButtonImages Language;
  ButtonImages Clock;
  ButtonImages OneOf;
  ButtonImages MessageButton;
  ButtonImages Close;
  Guid RowFocus;
  Guid SubmenuPlain;
  Guid SubmenuAction;
  Guid SubmenuLinked;
  std::array<Guid, 17> SubmenuIcons;
};

struct ScreenTheme {
  FrameLayouts Frames;
  RowMetrics Row;
  ThemeImages Images;
};

extern const Themed<ScreenTheme> Theme;

// Starts the graphical screen in the theme of its class; ShutdownGraphicsUi ends it.
Status InitGraphicsUi(ScreenGround ground = ScreenGround::Theme);

// Sets the size of the page tabs' text for the current language.
void ApplyLanguageFont();

}  // namespace tavrel
