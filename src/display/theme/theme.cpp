#include "display/theme/theme.h"

#include "base/variable.h"
#include "core/hii/languages.h"
#include "resources/artwork/theme.h"

namespace tavrel {
namespace {

constexpr ThemeImages ImagesOf(ScreenClass screen) {
  return {.Tabs = Art::Tabs[screen],
          .TabIcons = Art::TabIcons[screen],
          .Back = Art::BackButton[screen],
          .Language = Art::LanguageButton[screen],
          .Clock = Art::FooterClock[screen],
          .OneOf = Art::OneOfButton[screen],
          .MessageButton = Art::MessageButton[screen],
          .Close = Art::CloseButton[screen],
          .RowFocus = Art::RowFocus[screen],
          .SubmenuPlain = Art::SubmenuPlain[screen],
          .SubmenuAction = Art::SubmenuAction[screen],
          .SubmenuLinked = Art::SubmenuLinked[screen],
          .SubmenuIcons = Art::SubmenuIcons[screen]};
}

constexpr std::array<Pixel, 4> ShadedBar{0x309F9F9F, 0x8F56DDFF, 0x5C000000, 0x77000000};

constexpr Themed<DisplayTheme> EngineTheme{
    .FullHd = {.BaseFont = {26, 26},
               .RowHeight = 39,
               .ColumnDivisor = 7,
               .Background = Art::Background.FullHd,
               .Footer = Art::Footer.FullHd,
               .Highlight = Art::RowMarker.FullHd,
               .ShadedBar = ShadedBar,
               .HelpArea = {.Image = Art::HelpArea.FullHd,
                            .Position = {1332, 293},
                            .Heading = {1386, 329, 509, 43},
                            .QrCode = {1360, 843},
                            .QrLabel = {1512, 843, 367, 124}},
               .InputBox = {.Image = Art::InputBox.FullHd, .TextInset = 16, .FrameWidth = 2}},
    .Basic = {.BaseFont = {16, 16},
              .RowHeight = 28,
              .ColumnDivisor = 8,
              .Background = Art::Background.Basic,
              .Footer = Art::Footer.Basic,
              .Highlight = Art::RowMarker.Basic,
              .ShadedBar = ShadedBar,
              .HelpArea = {.Image = Art::HelpArea.Basic,
                           .Position = {698, 191},
                           .Heading = {722, 217, 304, 28},
                           .QrCode = {716, 576},
                           .QrLabel = {856, 576, 138, 124}},
              .InputBox = {.Image = Art::InputBox.Basic, .TextInset = 8, .FrameWidth = 2}},
};

// The tab titles of these languages are known to fit at this size.
constexpr AsciiView TabFontLanguages[] = {"en-US", "es-ES", "de-DE", "ru-RU", "ko-KR", "ja-JP", "zh-chs", "zh-cht"};
constexpr Themed<FontSize> TabFont{.FullHd = {24, 24}, .Basic = {15, 15}};

}  // namespace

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
                       .ValueMargin = 32},
               .Images = ImagesOf(ScreenClass::FullHd)},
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
                      .ValueMargin = 12},
              .Images = ImagesOf(ScreenClass::Basic)},
};

Status InitGraphicsUi(ScreenGround ground) {
  TRY(InitGraphicsUi(EngineTheme, ground));
  ApplyLanguageFont();
  return Status::Success;
}

void ApplyLanguageFont() {
  // Without the variable, or in a language of no known size, the tabs keep the size that they have.
  const auto language = GetVariableAlloc(PlatformLangVariable);
  if (!gScreen || !language) return;
  if (std::ranges::count(TabFontLanguages, AsciiFromBytes(*language)) != 0) gScreen->LanguageFont = *TabFont;
}

}  // namespace tavrel
