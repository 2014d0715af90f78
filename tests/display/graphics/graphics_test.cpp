#include "base/protocol.h"
#include "core/hii/protocols.h"
#include "core/post_state.h"
#include "display/graphics/bmp_writer.h"
#include "display/graphics/console_graphics.h"
#include "display/graphics/draw_image.h"
#include "display/graphics/progress_bar.h"
#include "display/graphics/text_image.h"
#include "display/images/bmp.h"
#include "display/pointer.h"
#include "tests/support/services_test.h"
#include "uefi/edid.h"

namespace tavrel {
namespace {

using sim::Screen;
using testing::ElementsAre;

constexpr Pixel Mark(int x, int y) { return 0x40'0000 | y << 11 | x; }

// Each pixel tells where in the picture it lies.
Buffer MarkedFile(Size size) {
  Bitmap picture{size.Width, size.Height, Must(List<Pixel>::WithSize(size.Width * size.Height))};
  for (int y = 0; y < size.Height; ++y) {
    for (int x = 0; x < size.Width; ++x) picture.Row(y)[x] = Mark(x, y);
  }
  return Must(EncodeBmp(picture));
}

class Graphics : public ServicesTest {
 protected:
  Graphics() { LocateConsoleGop(); }

  static void Draw(Size size, Placement placement, Point offset = {}, ModeChange change = ModeChange::Forbidden) {
    EXPECT_EQ(Must(DrawImageAt(MarkedFile(size), placement, offset, change)).Extent, size);
  }
};

TEST(Placement, EachCodeHasItsPlace) {
  const Point byCode[] = {{10, 20},   {412, 20}, {814, 20}, {814, 334}, {814, 648},
                          {412, 648}, {10, 648}, {10, 334}, {412, 243}, {10, 20}};
  for (uint32_t code = 0; code < std::size(byCode); ++code) {
    EXPECT_EQ(PlaceImage({200, 100}, BasicResolution, Placement{code}, {10, 20}), byCode[code]) << code;
  }
  EXPECT_EQ(PlaceImage({600, 400}, BasicResolution, Placement::Center, {}), (Point{212, 184}));
  EXPECT_EQ(PlaceImage({409, 307}, BasicResolution, Placement::Center, {}).Y, 140);
  EXPECT_EQ(PlaceImage({410, 307}, BasicResolution, Placement::Center, {}).Y, 230);
}

TEST_F(Graphics, TheConsolesOutputIsTheLastThatBelongsToADevice) {
  uefi::GraphicsOutput second = *gConsoleGop;
  const uefi::GraphicsOutput splitter = second;
  Handle device = sim::AddDevice(sim::DevicePath::Pci(9, 0));
  Must(InstallProtocol(device, second));
  Must(InstallOnNewHandle(splitter));
  LocateConsoleGop();
  EXPECT_EQ(gConsoleGop, &second);
}

TEST_F(Graphics, WithoutAnOutputNothingIsDrawn) {
  sim::SetDisplayModes({});
  EXPECT_EQ(DrawImageAt(MarkedFile({1, 1}), Placement::Center, {}, ModeChange::Allowed).Error(), Status::Unsupported);
  EXPECT_EQ(SetNativeResolution(), Status::Unsupported);
  EXPECT_EQ(CaptureDrawnAreaToBmp().Error(), Status::Unsupported);
  ClearGraphicsScreen();
}

TEST_F(Graphics, ALargePictureIsClippedUnlessTheModeMayChange) {
  sim::SetDisplayModes({{640, 480}, {800, 500}, {700, 600}});
  LocateConsoleGop();
  Draw({750, 550}, Placement::Center);
  EXPECT_EQ(Screen().At(0, 0), Mark(55, 35));
  EXPECT_EQ(Screen().At(639, 479), Mark(694, 514));
  Draw({8, 8}, Placement::BottomRight, {INT32_MIN, INT32_MAX});

  Draw({750, 550}, Placement::Center, {}, ModeChange::Allowed);
  EXPECT_EQ(gModeSize, (Size{700, 600}));
  EXPECT_EQ(Screen().At(0, 25), Mark(25, 0));

  gConsoleGop->SetMode = [](auto...) { return Status::DeviceError; };
  EXPECT_EQ(SelectGopModeNearest({640, 480}), Status::DeviceError);
  EXPECT_EQ(SetGopResolution({640, 480}), Status::NotFound);
  EXPECT_EQ(SetGopResolution({700, 600}), Status::Success);
}

TEST_F(Graphics, TheNativeResolutionIsTheEdidsPreferredOneOrElseTheBasicOne) {
  std::array<uint8_t, 128> block{};
  uefi::EdidActive edid{0, block.data()};
  Must(InstallOnNewHandle(edid));
  const struct {
    uint32_t EdidSize;
    uint8_t Features;
    Size Preferred;
    Status Result;
    Size Screen;
  } cases[] = {
      {128, 0x02, {1920, 1200}, Status::Success, {1920, 1200}},
      {128, 0xFD, {1920, 1080}, Status::Unsupported, {640, 480}},
      {128, 0x02, {3840, 2160}, Status::Success, BasicResolution},
      {61, 0x02, {1920, 1080}, Status::Success, BasicResolution},
  };
  for (const auto& row : cases) {
    Must(SetGopResolution({640, 480}));
    edid.SizeOfEdid = row.EdidSize;
    block[24] = row.Features;
    for (const auto [at, active] : {std::pair{56, row.Preferred.Width}, {59, row.Preferred.Height}}) {
      block[at] = active & 0xFF;
      block[at + 2] = (active >> 8) << 4 | 0xF;
    }
    EXPECT_EQ(SetNativeResolution(), row.Result);
    EXPECT_EQ(Screen().Extent, row.Screen);
  }
}

TEST_F(Graphics, TheDrawnAreaIsCapturedBottomUpInPaddedRows) {
  Draw({5, 5}, Placement::TopLeft, {500, 500});
  gDrawnAreaState = DrawnAreaState::Replace;
  Draw({1, 1}, Placement::TopLeft, {10, 20});
  Draw({2, 1}, Placement::TopLeft, {11, 21});
  gDrawnAreaState = DrawnAreaState::Off;
  Draw({5, 5}, Placement::TopLeft, {600, 600});
  EXPECT_EQ(gDrawnArea, (Rect{10, 20, 3, 2}));

  EXPECT_THAT(ToBytes(Must(CaptureDrawnAreaToBmp())),
              testing::ElementsAreArray(Bytes{
                  'B', 'M', 78,   0, 0, 0,    0, 0, 0,    0, 54, 0, 0, 0,                     // file header
                  40,  0,   0,    0, 3, 0,    0, 0, 2,    0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // size and depth
                  24,  0,   0,    0, 0, 0,    0, 0, 0,    0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  // image size
                  0,   0,   0,    0, 0, 0x40, 1, 0, 0x40, 0, 0,  0,                           // bottom row
                  0,   0,   0x40, 0, 0, 0,    0, 0, 0,    0, 0,  0,
              }));
}

TEST_F(Graphics, TheProgressBarFillsInQuietBootUntilItRunsOver) {
  gPostProgressBar = {.Area = {100, 50, 30, 10}, .Step = 10, .Visible = true};
  DrawProgressBar();
  EXPECT_EQ(sim::PixelsWritten(), 0u);

  gQuietBoot = true;
  DrawProgressBar();
  const auto at = [](int x, int y) { return Screen().At(100 + x, 50 + y) == 0xC0C0C0; };
  EXPECT_TRUE(at(19, 5) && at(28, 5) && at(25, 1) && at(25, 8));
  EXPECT_FALSE(at(20, 5) || at(27, 5) || at(25, 2) || at(25, 7) || at(30, 5));

  DrawProgressBar();
  const size_t written = sim::PixelsWritten();
  DrawProgressBar();
  EXPECT_EQ(sim::PixelsWritten(), written);
}

std::vector<std::string> gPointerCalls;

TEST_F(Graphics, TheScreenIsSavedAndRestoredWithThePointerOutOfTheWay) {
  static constexpr auto note = [](std::string call) { return gPointerCalls.push_back(call), Status::Success; };
  const PointerProtocol pointer{
      .Start = [](auto*, int, int, int right,
                  int bottom) { return note(std::to_string(right) + "," + std::to_string(bottom)); },
      .Hide = [](auto*) { return note("hide"); },
      .Refresh = [](auto*) { return note("refresh"); },
      .Show = [](auto*, uint64_t) { return note("show"); },
  };
  Must(InstallOnNewHandle(pointer));
  Must(SetGopResolution({800, 600}));
  PointerInitialize();

  Draw({4, 4}, Placement::BottomRight);
  SaveWholeScreen();
  ClearGraphicsScreen();
  EXPECT_EQ(Screen().At(799, 599), 0u);
  RestoreWholeScreen();
  RestoreWholeScreen();
  EXPECT_EQ(Screen().At(799, 599), Mark(3, 3));
  EXPECT_THAT(gPointerCalls, ElementsAre("1023,767", "hide", "show", "refresh", "hide", "show", "refresh"));
}

TEST_F(Graphics, TextIsRenderedAtItsOwnSizeInBothColours) {
  Must(HiiLocateProtocols());
  ForEachFailingAllocation([] {
    const auto line = HiiStringToImage(u"Boot", 0xFFFFFF, 0x000080);
    ASSERT_EQ(!line, sim::gAllocations.HasStruck());
    if (!line) return;
    EXPECT_EQ(line->Extent(), (Size{32, 19}));
    EXPECT_THAT(std::set(line->Pixels.begin(), line->Pixels.end()), ElementsAre(0x000080, 0xFFFFFF));
  });
}

}  // namespace
}  // namespace tavrel
