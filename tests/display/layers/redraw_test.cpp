/*
 * Checks what RedrawScreen brings to the display from the layers on gScreen. A layer gets pixels,
 * is put in line by Show or Raise, and is drawn at the next redraw; the tests compare the display
 * with a plainly drawn copy, or look at the area that was sent. Start has to come first, because
 * it creates the screen without a theme or images, on black. The later tests lend the screen a
 * pointer whose position belongs to the fixture.
 */
#include "base/event.h"
#include "display/drawing/shapes.h"
#include "display/pointer.h"
#include "tests/display/drawing/pictures.h"
#include "tests/display/screen_test.h"

namespace tavrel {
namespace {

class RedrawTest : public ScreenTest {
 protected:
  static void Start(Size mode) {
    sim::SetDisplayModes({mode});
    Must(CreateScreenContext());
  }
  static void Fill(Layer& layer, const Rect& area, Pixel color) {
    Must(layer.Allocate(area));
    Clear(layer.Edit(), color);
    layer.Show();
  }
};

// The redraw skips whatever it can; the display must not be able to tell.
TEST_F(RedrawTest, GivesThePictureOfPlainlyDrawingEveryVisibleLayer) {
  constexpr Size Mode{1030, 770};  // Not whole tiles.
  // It touches the lower right corner of the screen: 770 + 260 = 1030 and 630 + 140 = 770. Layers
  // start inside it and can be 299 wide, so many of them run over the edge.
  constexpr Rect Playground{770, 630, 260, 140};
  Start(Mode);
  Bitmap expected = Must(AllocFilledBitmap(Mode, Black));
  // Without a seed the sequence is the same in each run, so the round that a failure prints can be
  // reached again.
  std::mt19937 random;
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const auto somewhere = [&] { return Playground.Origin() + Point{below(200), below(100)}; };

  std::array<Layer, 5> layers;
  for (Layer& layer : layers) layer.Position = somewhere();
  // The order that the screen should keep, from bottom to top: Raise moves a layer to the end and
  // Remove takes it out.
  std::vector<Layer*> stack;
  for (int round = 0; round < 3000; ++round) {
    Layer& layer = layers[below(layers.size())];
    switch (below(14)) {
      // Either side can come out as 0, so empty layers take part as well.
      case 0: layer.SetPixels(Noise({below(300), below(150)}, random)); break;
      case 1: layer.Position = somewhere(); break;
      case 2: layer.Mix = {below(2) == 0, below(2) == 0, below(2) == 0, 100, below(4) == 0}; break;
      case 3: layer.Mix = MixOpaque; break;
      case 4: layer.Mix.Alpha = below(256); break;
      case 5: DrawLine(layer.Edit(), {}, {below(200), below(100)}, random()); break;
      case 6: Must(layer.SnapshotAt(Rect::At(somewhere(), {below(200), below(100)}))); break;
      case 7:
        layer.Raise();
        std::erase(stack, &layer);
        stack.push_back(&layer);
        break;
      case 8:
        layer.Remove();
        std::erase(stack, &layer);
        break;
      default: break;  // Often nothing changes.
    }
    // This has to happen before RedrawScreen, since a layer is by default visible for one redraw
    // only and would no longer say so afterwards. The expected picture is not cleared between
    // rounds, because what was drawn stays.
    for (Layer* shown : stack) {
      if (below(4) != 0) shown->Show();
      if (!shown->IsVisible() || shown->AwaitsSnapshot()) continue;
      DrawLayerToBuffer(expected, shown->Position, shown->Pixels(), shown->Mix);
    }
    RedrawScreen();
    ASSERT_TRUE(PixelsOf(Display().Part(Playground)) == PixelsOf(PixelView{expected}.Part(Playground))) << round;
  }
}

// Such layers are known by their pixels, and those that lie on no opaque one are skipped once they change nothing.
TEST_F(RedrawTest, TranslucentOneShotsPileUpAndShowEveryDifference) {
  Start({1024, 768});
  constexpr Rect Area{0, 0, 64, 16};
  Bitmap expected = Must(AllocFilledBitmap(Area.Extent(), Black));
  // The veil is copied for ShowOnce, which takes its pixels over, and so can be shown again.
  const auto show = [&](const Bitmap& veil) {
    DrawLayerToBuffer(expected, {}, veil, MixByAlpha);
    Must(ShowOnce({}, Must(CopyOf(veil)), MixByAlpha));
    RedrawScreen();
    return PixelsOf(Display().Part(Area)) == PixelsOf(expected);
  };
  // Both sizes have 21 pixels of one colour, so nothing but their shape tells them apart.
  for (const Size size : {Size{7, 3}, {3, 7}}) {
    const Bitmap veil = Must(AllocFilledBitmap(size, WithAlpha(White, 128)));
    // White at half strength roughly halves the distance to white each time, from 255 to 127 to
    // 63, so the later rounds reach the point where another veil changes nothing.
    for (int round = 0; round < 12; ++round) ASSERT_TRUE(show(veil)) << round;
  }

  Bitmap veil = Must(AllocFilledBitmap({7, 3}, WithAlpha(Ink, 0)));
  for (Pixel& pixel : veil.Pixels) {
    // Shown once more before one pixel turns opaque: a veil that was just skipped as having no
    // effect must not cause the next, which differs in one alpha, to be skipped too.
    ASSERT_TRUE(show(veil));
    pixel = WithAlpha(pixel, Opaque);
    ASSERT_TRUE(show(veil));
  }
}

TEST_F(RedrawTest, WhatALayerDrewStaysAfterItIsGone) {
  Start({1024, 768});
  Layer kept, staying;
  Fill(kept, {0, 0, 2, 1}, Ink);
  Fill(staying, {3, 0, 1, 1}, SecondInk);
  staying.Afterwards = AfterDraw::StayVisible;
  for (int x : {1, 2, 3}) Must(ShowOnce({x, 0}, Must(AllocFilledBitmap({1, 1}, Paint))));
  const auto row = [] {
    RedrawScreen();
    return ArtOf(Display().Part({0, 0, 4, 1}))[0];
  };
  // The one-shots lie on top in the first redraw. By the second they are gone from the list, and
  // only the staying layer is drawn again, over the last of them.
  EXPECT_EQ(row(), "#ooo");
  EXPECT_EQ(gScreen->Layers.Count(), 2u);
  EXPECT_EQ(row(), "#oo+");
  kept.Show();
  staying.Remove();
  // Showing the first layer brings back its second pixel, while the pixel of the removed layer
  // stays on the display.
  EXPECT_EQ(row(), "##o+");
}

TEST_F(RedrawTest, ASnapshotTakesWhatIsBeneathItOnceAndPaintsItBack) {
  Start({1024, 768});
  Layer ground, snapshot, text;
  Fill(ground, {0, 0, 3, 1}, Ink);
  // One column lies off the screen, so the snapshot covers x = 0 and 1 of the display and leaves x
  // = 2 to the text.
  Must(snapshot.SnapshotAt({-1, 0, 3, 1}));
  snapshot.Show();
  Fill(text, {0, 0, 3, 1}, Paint);
  RedrawScreen();
  // By the second pass the text has been drawn over the area. A snapshot taken anew would pick up
  // Paint and give "ooo".
  for (int again = 0; again < 2; ++again) {
    snapshot.Show();
    RedrawScreen();
    EXPECT_EQ(ArtOf(Display().Part({0, 0, 3, 1})), Art{"##o"});
    text.Show();
    RedrawScreen();
  }
}

TEST_F(RedrawTest, OnlyTheSurroundingsOfChangedPixelsAreSent) {
  Start({1920, 1080});
  Layer page;
  Fill(page, {10, 10, 1500, 900}, Ink);
  RedrawScreen();

  Fill(page, {10, 10, 1500, 900}, Ink);
  // The same pixels were written again, so Show alone is no reason to send anything.
  EXPECT_EQ(Redraw(), Rect{});

  DrawPoint(page.Edit(), {700, 400}, Paint);
  page.Show();
  const Rect sent = Redraw();
  // The point is given within the layer, which lies at (10, 10): (700, 400) becomes (710, 410) on
  // the screen.
  EXPECT_TRUE(sent.Contains({710, 410}));
  EXPECT_LE(sent.Width * sent.Height, 64 * 16);
}

TEST_F(RedrawTest, ALayerMayOutliveTheScreen) {
  Start({1024, 768});
  Layer layer;
  Fill(layer, {0, 0, 1, 1}, Ink);
  Must(ShowOnce({}, Must(AllocTransparentBuffer({1, 1}))));
  // The one-shot has not been drawn yet and goes with the screen, whereas the other layer belongs
  // to the test and lives on. Raise and RedrawScreen have to do nothing while there is no screen.
  DestroyScreenContext();
  layer.Raise();
  RedrawScreen();
  Must(CreateScreenContext());
  layer.Show();
  RedrawScreen();
  EXPECT_EQ(At(0, 0), Ink);
}

class ScreenPointerTest : public RedrawTest {
 protected:
  // The screen gets the addresses of the fixture's coordinates, so a test moves the pointer by
  // assigning position_. It needs a started screen.
  void ConnectPointer() {
    PointerScreenState& state = gScreen->PointerState;
    state.X = &position_.X;
    state.Y = &position_.Y;
    state.Image = image_.data();
    state.ImageWidth = image_.size();
    state.ImageHeight = 1;
    state.Timer = timer_.Get();
  }

  Point position_;
  const std::array<Pixel, 4> image_{Paint, Paint, TransparentKeyColor, Paint};
  Event timer_ = Must(CreateTimerEvent(uefi::TimerType::Periodic, 10s));
  PointerProtocol driver_{};
  // Declared after driver_, so the global pointer is put back before the object it refers to is
  // gone.
  ScopedValue<PointerProtocol*> present_{gPointerProtocol, &driver_};
};

TEST_F(ScreenPointerTest, ThePointerIsOnTheDisplayButNotInThePicture) {
  Start({1024, 768});
  ConnectPointer();
  position_ = {-1, 0};
  Layer layer;
  Fill(layer, {0, 0, 4, 1}, Ink);
  RedrawScreen();
  // The image starts at x = -1, so its second pixel lands on x = 0, the see-through third on 1 and
  // the fourth on 2. The picture itself keeps Ink, as the next check shows.
  EXPECT_EQ(ArtOf(Display().Part({0, 0, 4, 1})), Art{"o#o#"});
  EXPECT_EQ(gScreen->PointerState.ShownPixels[0], Ink);

  EXPECT_FALSE(gScreen->PointerState.Drawing);
  // The timer was made with a period of 10 s. That it fires within 25 ms shows that the redraw has
  // set it anew.
  sim::Advance(25ms);
  EXPECT_TRUE(timer_.Check());
}

TEST_F(ScreenPointerTest, ASmallDisplayFollowsThePointerAndLosesNothing) {
  Start({800, 600});
  Layer layer;
  Fill(layer, {1000, 300, 24, 1}, Ink);
  EXPECT_EQ(Redraw(), Rect{});
  ConnectPointer();
  const struct {
    Point Pointer, View;
  } moves[] = {{{780, 580}, {0, 0}}, {{790, 100}, {224, 0}}, {{244, 581}, {224, 168}}, {{243, 400}, {0, 168}}};
  for (const auto& [pointer, view] : moves) {
    position_ = pointer;
    RedrawScreen();
    EXPECT_EQ((Point{*gScreen->PointerState.ViewX, *gScreen->PointerState.ViewY}), view);
    // With the view at 224, column 799 shows column 1023 of the picture, the last one of the
    // layer.
    EXPECT_EQ(At(799, 300 - view.Y), view.X != 0 ? Ink : Black);
  }
}

}  // namespace
}  // namespace tavrel
