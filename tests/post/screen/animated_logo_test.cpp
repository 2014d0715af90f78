#include "display/graphics/console_graphics.h"
#include "protocols/post_logo.h"
#include "sim/display.h"
#include "sim/events.h"
#include "sim/products.h"
#include "tests/display/images/gif_builder.h"
#include "tests/support/boot_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using uefi::ScanCode;

constexpr Size LogoSize{40, 20};
constexpr Pixel ProgramInk = 0x336699;

// Three pictures of a tenth of a second each, over and over.
Bytes AnimatedLogo() {
  GifBuilder logo{LogoSize};
  const Rect whole = Rect::At({}, LogoSize);
  for (const int index : {1, 2, 3})
    logo.Control(10).Frame(whole, std::vector<int>(LogoSize.Width * LogoSize.Height, index));
  return logo.End();
}

// Setup draws no black pixel, so a screen of which a tenth is black has been blanked, whatever is left of it.
bool LooksBlank(const sim::Picture& screen) {
  const auto black = std::ranges::count_if(screen.Pixels, [](Pixel pixel) { return (pixel & 0xFF'FF'FF) == 0; });
  return black * 10 > std::ssize(screen.Pixels);
}

// The board's logo replaced by an animation, in quiet boot.
class AnimatedLogoTest : public BootTest {
 protected:
  AnimatedLogoTest() {
    SetQuietBoot();
    SetTimeout(5);
    setup_.DriverVolume = sim::BoardVolume();
    const auto logo = std::ranges::find(*setup_.DriverVolume, LogoFileGuid, &sim::FirmwareFile::Name);
    std::ranges::find(logo->Sections, uefi::SectionType::Raw, &sim::FirmwareSection::Type)->Data = AnimatedLogo();
  }

  // Powers on, and sees the pictures change.
  void PowerOnAndWatch() {
    PowerOn();
    timers_ = sim::OpenTimers(Tpl::Notify);
    const size_t written = sim::PixelsWritten();
    sim::RunFor(300ms);
    ASSERT_GT(sim::PixelsWritten(), written);
  }

  // The other timers at that priority are the simulated devices', which stay.
  size_t ClosedTimers() const {
    return std::ranges::count_if(timers_, [](EventHandle timer) { return !sim::IsOpen(timer); });
  }

  std::vector<EventHandle> timers_;
};

TEST_F(AnimatedLogoTest, EndsWhenSetupIsEnteredAndLeavesItsScreenAlone) {
  PowerOnAndWatch();
  Press(ScanCode::Delete);
  EXPECT_EQ(ClosedTimers(), 1u);
  sim::RunFor(1s);
  EXPECT_FALSE(LooksBlank(sim::Screen()));
}

TEST_F(AnimatedLogoTest, EndsWhenAProgramStartsAndLeavesItsScreenAlone) {
  std::optional<size_t> closedTimers;
  std::optional<bool> blanked;
  AddOption(1);
  SetProgram(1, sim::MakeApplication([&](Handle) {
               closedTimers = ClosedTimers();
               FillScreenRect(Rect::At({}, ScreenSize()), ProgramInk);
               gBS->Stall(1'000'000);
               blanked = sim::Screen().At(0, 0) != ProgramInk;
               return Status::Aborted;
             }));
  PowerOnAndWatch();
  sim::RunFor(10s);
  EXPECT_EQ(closedTimers, 1u);
  EXPECT_EQ(blanked, false);
}

}  // namespace
}  // namespace tavrel
