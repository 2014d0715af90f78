#include "display/theme/theme.h"

#include "display/layers/graphics_ui.h"

namespace tavrel {

constinit const Themed<ScreenTheme> Theme{
    .FullHd = {.Frames = {.ItemList = {16, 210, 1316, 813},
                          .PageTabs = {47, 86, 1831, 50},
                          .HelpText = {1332, 293, 563, 703},
                          .Clock = {1312, 1025, 560, 44},
                          .Language = {1115, 1025, 187, 44}},
               .Row = {.Height = 39,
                       .Spacing = 12,
                       .Margin = 6,
                       .PromptWidth = 856,
                       .ValueGap = 40,
                       .ValueWidth = 348,
                       .ValueMargin = 32}},
    .Basic = {.Frames = {.ItemList = {8, 150, 690, 590},
                         .PageTabs = {22, 65, 981, 45},
                         .HelpText = {698, 191, 304, 527},
                         .Clock = {693, 733, 298, 32},
                         .Language = {585, 733, 103, 33}},
              .Row = {.Height = 28,
                      .Spacing = 8,
                      .Margin = 4,
                      .PromptWidth = 450,
                      .ValueGap = 16,
                      .ValueWidth = 176,
                      .ValueMargin = 12}},
};

Status InitGraphicsUi() {
  constexpr Themed<DisplayTheme> Display{.FullHd = {.BaseFont = {26, 26}, .RowHeight = 39, .ColumnDivisor = 7},
                                         .Basic = {.BaseFont = {16, 16}, .RowHeight = 28, .ColumnDivisor = 8}};
  TRY(InitGraphicsUi(*Display));
  gScreenClass = ClassOfScreen(gScreen->Extent());
  gScreen->Theme = *Display;
  return Status::Success;
}

void ApplyLanguageFont() {
  constexpr Themed<FontSize> TabFont{.FullHd = {24, 24}, .Basic = {15, 15}};
  if (gScreen) gScreen->LanguageFont = *TabFont;
}

}  // namespace tavrel
