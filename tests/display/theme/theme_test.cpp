/*
 * Starts the driver on simulated monitors and checks that the screen class, the fonts and the
 * sizes of the theme pictures agree. Each ScreenCase names a monitor with the extent and font
 * heights expected for it. SetUp turns the monitor into a scenario before the driver starts, and
 * the tests then read what the start left in gScreen and the image cache.
 */
#include "display/theme/theme.h"

#include "core/hii/languages.h"
#include "display/layers/graphics_ui.h"
#include "display/layers/help_area.h"
#include "tests/support/machine_test.h"

namespace tavrel {
namespace {

struct ScreenCase {
  const char* Monitor;
  Size Extent;
  int Font;
  int TabFont;
};

class ThemeTest : public MachineTest, public testing::WithParamInterface<ScreenCase> {
 protected:
  static Size SizeOf(const Guid& file) { return GetCachedImage(file).Extent(); }

  void SetUp() override {
    setup_.Scenario = std::string{"screen = "} + GetParam().Monitor;
    StartDriver();
    Must(InitGraphicsUi());
  }
  void TearDown() override { ShutdownGraphicsUi(); }
};

TEST_P(ThemeTest, TheMonitorDecidesTheClassAndTheLanguageTheTabFont) {
  EXPECT_EQ(gScreen->Extent(), GetParam().Extent);
  EXPECT_EQ(gScreen->BaseFont().Height, GetParam().Font);
  EXPECT_EQ(gScreen->LanguageFont.Height, GetParam().TabFont);

  // A language of no known size, or none at all, changes nothing.
  gScreen->LanguageFont = {};
  // The font was emptied first, so even setting the same font again would show.
  sim::PutVariable(PlatformLangVariable, BytesOf("fr-FR"));
  ApplyLanguageFont();
  EXPECT_EQ(gScreen->LanguageFont, FontSize{});
  Must(DeleteVariable(PlatformLangVariable));
  ApplyLanguageFont();
  EXPECT_EQ(gScreen->LanguageFont, FontSize{});
  sim::PutVariable(PlatformLangVariable, BytesOf("ko-KR"));
  ApplyLanguageFont();
  EXPECT_EQ(gScreen->LanguageFont.Height, GetParam().TabFont);
}

// The measures are written in C++ and the pictures in Python, so nothing else holds them together.
TEST_P(ThemeTest, ThePicturesFitTheirPlaces) {
  const auto& [frames, row, images] = *Theme;
  const DisplayTheme& display = gScreen->Theme;
  const Rect background = Rect::At({}, SizeOf(display.Background));
  // The background may be larger than the screen but must leave no part of it uncovered.
  EXPECT_EQ(background.Intersection(gScreen->Bounds()), gScreen->Bounds());
  // The clock has to start below the top edge of the footer, which ends where the background ends.
  EXPECT_LT(background.Height - SizeOf(display.Footer).Height, frames.Clock.Y);
  EXPECT_EQ(Rect::At(display.HelpArea.Position, SizeOf(display.HelpArea.Image)), frames.HelpText);
  const Rect code = Rect::At(display.HelpArea.QrCode, SizeOf(QrCodeImageGuid));
  // For an empty picture, the containment check below would say nothing.
  EXPECT_FALSE(code.IsEmpty());
  EXPECT_EQ(code.Intersection(frames.HelpText), code);
  EXPECT_EQ(SizeOf(images.Language.Normal), frames.Language.Extent());
  EXPECT_EQ(SizeOf(images.Clock.Normal), frames.Clock.Extent());
  EXPECT_EQ(SizeOf(images.OneOf.Normal), (Size{row.ValueWidth, row.Height}));
  EXPECT_EQ(SizeOf(display.InputBox.Image), (Size{row.ValueWidth, row.Height}));
  EXPECT_EQ(SizeOf(images.RowFocus).Height, row.Height);
  for (const Guid& icon : images.SubmenuIcons) EXPECT_GT(SizeOf(icon).Width, 0);

  // These are drawn over themselves.
  for (const ButtonImages& button : {images.Language, images.Clock, images.Tabs[0]}) {
    for (const Guid& file : {button.Normal, button.Highlighted}) {
      // A translucent pixel would let the picture drawn before shine through.
      EXPECT_TRUE(std::ranges::all_of(GetCachedImage(file).Pixels, [](Pixel p) { return AlphaOf(p) == Opaque; }));
    }
  }
}

// A 1280 x 1024 monitor gets the 1024 x 768 screen and its fonts, while 1920 x 1200 has an extent
// of its own but shares the font heights of 1920 x 1080.
INSTANTIATE_TEST_SUITE_P(Screens, ThemeTest,
                         testing::Values(ScreenCase{"1024x768", {1024, 768}, 16, 15},
                                         ScreenCase{"1280x1024", {1024, 768}, 16, 15},
                                         ScreenCase{"1920x1080", {1920, 1080}, 26, 24},
                                         ScreenCase{"1920x1200", {1920, 1200}, 26, 24}));

}  // namespace
}  // namespace tavrel
