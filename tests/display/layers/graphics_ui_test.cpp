/*
 * Runs the graphical screen from InitGraphicsUi to ShutdownGraphicsUi on a simulated display. The
 * fixture stores three images in the simulated firmware volume, and the theme refers to them by
 * GUID. Tests create layers, which reach the display when RedrawScreen runs, and then read single
 * pixels or whole areas back. The running screen is the global gScreen, so layers are created
 * after InitGraphicsUi; a test that leaves the screen running has it shut down by its base
 * fixture.
 */
#include "base/event.h"
#include "base/protocol.h"
#include "display/fonts/draw_text.h"
#include "display/graphics/bmp_writer.h"
#include "display/layers/backdrop.h"
#include "display/layers/help_area.h"
#include "display/layers/one_shots.h"
#include "tests/display/drawing/pictures.h"
#include "tests/display/scene.h"
#include "tests/display/screen_test.h"
#include "tests/support/screenshot.h"
#include "uefi/timer_arch.h"

namespace tavrel {
namespace {

constexpr Guid BackgroundFile = "00000001-0000-0000-0000-000000000000"_guid;
constexpr Guid FooterFile = "00000002-0000-0000-0000-000000000000"_guid;
constexpr Guid VeilFile = "0123ABCD-4567-89EF-FEDC-BA9876543210"_guid;

// 4 x 2 pixels of white with an alpha of 128.
const Bytes VeilPng{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
                    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7F, 0xA8, 0x7D,
                    0x63, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xFC, 0xFF, 0xFF, 0x7F,
                    0x03, 0x03, 0x12, 0x60, 0x62, 0x40, 0x03, 0x00, 0x6F, 0x06, 0x03, 0x81, 0xCA, 0x2F, 0xE3, 0xA2,
                    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
// What the display shows where the veil lies directly on the background. It holds only over Ink,
// so the tests look for it there.
constexpr Pixel Veiled = AlphaBlendPixel(White, Ink, 128);

// The help image is 4 x 2 pixels at (50, 20), so it covers x from 50 to 53 and y from 20 to 21.
// Several tests count on these numbers.
constexpr DisplayTheme SmallTheme{.BaseFont = {16, 16},
                                  .Background = BackgroundFile,
                                  .Footer = FooterFile,
                                  .Highlight = VeilFile,
                                  .ShadedBar = {0xFF000000 | Paint, 0x80FFFFFF, 0, 0},
                                  .HelpArea = {.Image = VeilFile, .Position = {50, 20}}};
constexpr Themed<DisplayTheme> Theme{.Basic = SmallTheme};

class GraphicsUiTest : public ScreenTest {
 protected:
  // The background is 100 x 60 and the footer 100 x 10. The footer ends up in rows 50 to 59, at
  // the lower edge of the background.
  GraphicsUiTest() {
    sim::AddVolumeFile(BackgroundFile, Must(EncodeBmp(Must(AllocFilledBitmap({100, 60}, Ink)))));
    sim::AddVolumeFile(FooterFile, Must(EncodeBmp(Must(AllocFilledBitmap({100, 10}, SecondInk)))));
    sim::AddVolumeFile(VeilFile, VeilPng);
  }

  static uint64_t TimerTick() {
    auto* timer = LocateProtocol<uefi::TimerArch>();
    uint64_t period = 0;
    Must(timer->GetTimerPeriod(timer, &period));
    return period;
  }
  static void Cover(const Rect& area) { Must(CreateBoxLayer(area, {BoxStyle::Solid, Paint})); }
};

TEST_F(GraphicsUiTest, AHundredScreensLeaveNothingBehind) {
  AddFontPack();
  auto* timer = LocateProtocol<uefi::TimerArch>();
  Must(timer->SetTimerPeriod(timer, 123'456));
  int signals = 0;
  const auto count = [](EventHandle, void* counter) { ++*static_cast<int*>(counter); };
  const Event watcher = Must(Event::OnProtocol(GraphicsUiStartedSignal, count, &signals));
  // Registering the watcher may already call it, so the count starts anew here. After that each
  // run has to signal exactly once.
  signals = 0;

  for (int run = 0; run < 100; ++run) {
    // Made anew in each run, after the watcher exists, so that it covers one whole start and
    // shutdown and nothing else.
    const sim::LeakCheck leaks;
    Must(InitGraphicsUi(Theme));
    ASSERT_EQ(TimerTick(), 9999u);
    Must(CreateFrameLayer({0, 0, 40, 40}));
    Must(CreateDialogLayer());
    // In the other nine runs of ten the shutdown meets layers that were never drawn. The text
    // below is still waiting in all of them.
    if (run % 10 == 0) RedrawScreen();
    Must(DrawTextAt({}, u"Not drawn 未", {SmallTheme.BaseFont}));
    ShutdownGraphicsUi();
    // The shutdown has to put back the period that was set before the loop, not some default.
    ASSERT_EQ(TimerTick(), 123'456u);
  }
  EXPECT_EQ(signals, 100);
}

TEST_F(GraphicsUiTest, NoAllocationThatFailsCrashesOrLeaks) {
  AddFontPack();
  ForEachFailingAllocation([] {
    // When the start fails there is no shutdown to tidy up after it, so InitGraphicsUi has to
    // release what it had already made. The results of the later calls are ignored, since any of
    // them may be the one that fails.
    if (IsError(InitGraphicsUi(Theme))) return;
    CreateDialogLayer();
    DrawFormattedText({0, 0, 30, 60}, u"a \x1B[1;31;40mb", {SmallTheme.BaseFont});
    Backdrop{}.Save({0, 0, 9, 9});
    ShutdownGraphicsUi();
  });
}

TEST_F(GraphicsUiTest, NeedsAGraphicsOutputButNoTimerImagesOrFonts) {
  const Handle timer = Must(LocateHandles(uefi::TimerArch::Id))[0];
  Must(UninstallProtocol(timer, *LocateProtocol<uefi::TimerArch>()));
  Must(InitGraphicsUi({.Basic = {.BaseFont = {16, 16}}}));
  Must(CreateFrameLayer({0, 0, 40, 40}));
  Must(CreateDialogLayer());
  Must(DrawTextWithState({0, 0, 40, 40}, u"Text", {16, 16}, TextState::Normal));
  // The first redraw sends the whole screen, even though the theme names no image.
  EXPECT_EQ(Redraw(), (Rect{0, 0, 1024, 768}));
  ShutdownGraphicsUi();

  sim::SetDisplayModes({});
  // The graphics output has to be looked up again, or the start would still work with the one
  // found before the modes were taken away.
  LocateConsoleGop();
  EXPECT_EQ(InitGraphicsUi(Theme), Status::Unsupported);
}

TEST_F(GraphicsUiTest, AnInnerRunLeavesTheOuterScreenRunning) {
  Must(InitGraphicsUi(Theme));
  // Kept to prove that the shutdown of the inner run brings back the same object and not an equal
  // new one.
  const ScreenContext* outer = gScreen.get();
  Must(InitGraphicsUi(Theme));
  Cover({0, 0, 1, 1});
  RedrawScreen();
  ShutdownGraphicsUi();
  ASSERT_EQ(gScreen.get(), outer);
  // The inner run left Paint at (0, 0). The outer screen has to send its own picture again,
  // although nothing in that picture changed.
  RedrawScreen();
  EXPECT_EQ(At(0, 0), Ink);
}

TEST_F(GraphicsUiTest, TheStandingLayersWipeTheirAreasOnly) {
  Must(InitGraphicsUi(Theme));
  // Page 0 starts on a clean background. From page 1 on, the Paint of the page before lies over
  // everything: Ink has to return inside the frame and the footer and help image have to reappear,
  // while (9, 9) and (0, 49), which belong to no standing layer, stay Paint.
  for (int page = 0; page < 3; ++page) {
    Must(CreateFrameLayer({10, 10, 20, 20}));
    Must(CreateDialogLayer());
    RedrawScreen();
    EXPECT_EQ(At(10, 10), Ink);
    EXPECT_EQ(At(9, 9), page == 0 ? Ink : Paint);
    EXPECT_EQ(At(0, 49), page == 0 ? Ink : Paint);
    EXPECT_EQ(At(0, 50), SecondInk);
    EXPECT_EQ(At(50, 20), Veiled);
    Cover({0, 0, 100, 60});
    RedrawScreen();
  }
}

TEST_F(GraphicsUiTest, SmallLayersLandWhereTheyShould) {
  Must(InitGraphicsUi(Theme));
  Must(CreateLineLayer({2, 0}, {0, 2}, Paint));
  Must(CreateShadedBarLayer({4, 0, 2, 7}));
  Must(CreateHighlightLayer({7, 0}, 5));
  // Lower-case digits and text after the GUID are accepted. A well-formed GUID without a file, as
  // in the next line, succeeds and draws nothing, whereas a lower-case prefix or a short GUID is
  // refused.
  Must(CreateImageLayerFromFfs({12, 0}, u"FFSGUID:0123abcd-4567-89EF-FEDC-BA9876543210 and more"));
  Must(CreateImageLayerFromFfs({0, 0}, u"FFSGUID:0123ABCD-4567-89EF-FEDC-BA9876543211"));
  for (const StringView text : {u"ffsguid:0123ABCD-4567-89EF-FEDC-BA9876543210", u"FFSGUID:0123ABCD-4567"}) {
    EXPECT_EQ(CreateImageLayerFromFfs({}, text), Status::Unsupported);
  }
  RedrawScreen();
  // The bar is 7 high and its first two colours land in rows 1 and 2. The highlight is 2 high and
  // centred in 5, which puts it in row (5 - 2) / 2 = 1. The image at x = 12 starts in row 0.
  EXPECT_EQ(ArtOf(Display().Part({0, 0, 17, 4})),
            (Art{"##o#########????#", "#o##oo#????#????#", "o###??#????######", "#################"}));
}

TEST_F(GraphicsUiTest, AnImageIsLookedForOnlyOnce) {
  Must(InitGraphicsUi(Theme));
  const auto useImages = [] {
    EXPECT_TRUE(GetCachedImage(VeilFile).HasAlpha);
    EXPECT_FALSE(GetCachedImage(FooterFile).HasAlpha);
    EXPECT_EQ(GetCachedImage(QrCodeImageGuid).Extent(), Size{});
  };
  useImages();
  const size_t allocations = sim::gAllocations.Count();
  useImages();
  // This covers the missing image too: that it was not found has to be remembered, or each use
  // would search for it again.
  EXPECT_EQ(sim::gAllocations.Count(), allocations);
}

TEST_F(GraphicsUiTest, OnlyTheFirstPopupBlursAndEachPutsBackWhatItFound) {
  Must(InitGraphicsUi(Theme));
  Must(CreateDialogLayer());
  Cover({10, 10, 1, 1});
  Cover({50, 20, 4, 2});
  RedrawScreen();
  const auto sharp = PixelsOf(Display());
  {
    Backdrop first;
    // Drawing the same popup twice must not blur the blurred picture again; the sums below hold
    // for a single pass.
    for (int draw = 0; draw < 2; ++draw) Must(first.BlurScreenBehindDialog({30, 30, 9, 9}));
    // The blur averages 5 x 5 pixels. Around (12, 12) the square just reaches the one Paint pixel
    // at (10, 10), which leaves 24 of Ink.
    EXPECT_EQ(BlueOf(At(12, 12)), (BlueOf(Paint) + 24 * BlueOf(Ink)) / 25);
    // The square around (51, 20) holds all 4 * 2 = 8 pixels of the help image. They count as
    // Veiled although Paint was drawn over them, so the blur starts from the help area's own
    // picture.
    EXPECT_EQ(BlueOf(At(51, 20)), (8 * BlueOf(Veiled) + 17 * BlueOf(Ink)) / 25);
    const auto blurred = PixelsOf(Display());
    {
      Backdrop second;
      // Partly off the screen, so saving and restoring have to cope with a clipped area.
      Must(second.BlurScreenBehindDialog({-5, -5, 20, 20}));
      EXPECT_EQ(gOpenPopupCount, 2);
      EXPECT_TRUE(PixelsOf(Display()) == blurred);
      Cover({-5, -5, 20, 20});
      RedrawScreen();
    }
    // The Backdrop puts its area back when it goes out of scope, and the inner one goes first. The
    // outer one then brings back the sharp picture, with the Paint over the help image.
    EXPECT_TRUE(PixelsOf(Display()) == blurred);
  }
  EXPECT_EQ(gOpenPopupCount, 0);
  EXPECT_TRUE(PixelsOf(Display()) == sharp);
}

TEST_F(GraphicsUiTest, APopupBeforeTheFirstRedrawFindsTheBackground) {
  Must(InitGraphicsUi(Theme));
  // The background ends at x = 99, so the capture takes its last pixel and one beyond it, which is
  // black.
  const auto saved = Must(CaptureScreenToLayer({99, 59, 2, 1}));
  EXPECT_THAT(PixelsOf(saved->Pixels()), testing::ElementsAre(Ink, Black));
}

// tests/vm/display holds QEMU's screen to the same pictures.
TEST_F(GraphicsUiTest, TheSceneLooksRightAtEveryResolution) {
  AddFontPack();
  LocateConsoleGop();
  for (const Size mode : {Size{800, 600}, {1024, 768}, {1920, 1080}, {1920, 1200}}) {
    Must(SetGopResolution(mode));
    const std::string name = "scene/" + std::to_string(mode.Width) + "x" + std::to_string(mode.Height);
    // Made inside the loop, so that its destructor shuts the screen down before the next
    // resolution is set.
    Scene scene;
    Must(scene.Start());
    Must(scene.DrawAll());
    EXPECT_TRUE(LooksLike(name));
    Scene::PointAtFarCorner();
    // Where the screen is not virtual there is nothing to scroll, and the pointer in the corner
    // must leave the picture as it was.
    EXPECT_TRUE(LooksLike(gScreen->Virtual ? name + "-scrolled" : name));
  }
}

}  // namespace
}  // namespace tavrel
