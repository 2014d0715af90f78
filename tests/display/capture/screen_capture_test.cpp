#include "display/capture/screen_capture.h"

#include "base/protocol.h"
#include "display/graphics/console_graphics.h"
#include "post/post_manager.h"
#include "tests/support/machine_test.h"

namespace tavrel {
namespace {

std::u16string gMessage;

// Reads the box's text in place of the user.
class Capture : public MachineTest {
 protected:
  Capture() {
    static constexpr PostManagerProtocol Reader{
        .DisplayPostMsgBox = [](const char16_t*, const char16_t* message, MessageBoxType, uint8_t*) {
          gMessage = message;
          return Status::Success;
        }};
    Must(InstallOnNewHandle(Reader));
    Must(StartDriver());
    LocateConsoleGop();
    const uefi::Time now{.Year = 2026, .Month = 12, .Day = 18, .Hour = 3, .Minute = 52, .Second = 41};
    Must(gRT->SetTime(&now));
  }

  static std::u16string Outcome() {
    CaptureScreenToFile();
    return gMessage;
  }
};

TEST_F(Capture, SaysWhatCameOfIt) {
  sim::AddFileSystem(sim::AddDisk(sim::SataDisk()), u"SYSTEM");
  EXPECT_EQ(Outcome(), u"Can not Detect USB Storage Device.");

  sim::FileSystem& stick = sim::AddFileSystem(sim::AddDisk(sim::UsbStick()), u"STICK");
  const size_t capacity = std::exchange(stick.Capacity, 1000);
  EXPECT_EQ(Outcome(), u"Screen Snapshot Failed.");
  EXPECT_EQ(stick.Get(u"\\261218035241.BMP"), std::nullopt);

  stick.Capacity = capacity;
  stick.ReadOnly = true;
  EXPECT_EQ(Outcome(), u"Can not Create File. : 18035241.BMP");

  stick.ReadOnly = false;
  EXPECT_EQ(Outcome(), u"Screen Snapshot Succeed. Image File is Saved in  []:[\\261218035241.BMP]\n");
  EXPECT_EQ(stick.Get(u"\\261218035241.BMP")->size(), 54 + 3 * ScreenSize().Width * ScreenSize().Height);
}

// Neither a file of the user's that has the name nor an earlier capture of the same second is written over.
TEST_F(Capture, TakesTheNextFreeName) {
  sim::FileSystem& stick = sim::AddFileSystem(sim::AddDisk(sim::UsbStick()), u"STICK");
  const Bytes mine{'m', 'i', 'n', 'e'};
  stick.Put(u"\\261218035241.BMP", mine);
  stick.PutDirectory(u"\\261218035241_2.BMP");
  for (const StringView name : {u"261218035241_3.BMP", u"261218035241_4.BMP"}) {
    EXPECT_EQ(Outcome(), u"Screen Snapshot Succeed. Image File is Saved in  []:[\\" + std::u16string{name} + u"]\n");
  }
  EXPECT_EQ(stick.Get(u"\\261218035241.BMP"), mine);
  EXPECT_EQ(stick.Get(u"\\261218035241_3.BMP"), stick.Get(u"\\261218035241_4.BMP"));
}

// Wherever the power fails, the older picture stays as it was, and once the next capture has settled what the cut
// left, there are only whole pictures beside it.
TEST_F(Capture, APowerCutLeavesNoPartOfAPicture) {
  sim::FileSystem& stick = sim::AddFileSystem(sim::AddDisk(sim::UsbStick()), u"STICK");
  const Bytes older(100, 'o');
  const size_t whole = 54 + 3 * ScreenSize().Width * ScreenSize().Height;
  ForEachPowerCut(
      [&] {
        stick.Put(u"\\261218035241.BMP", older);
        sim::Run(CaptureScreenToFile);
      },
      [&] {
        Boot([&] { sim::Run(CaptureScreenToFile); });
        EXPECT_EQ(stick.Get(u"\\261218035241.BMP"), older);
        for (const auto& [path, node] : stick.Files) {
          if (node.IsDirectory() || path == u"\\261218035241.BMP") continue;
          EXPECT_TRUE(path.ends_with(u".BMP")) << testing::PrintToString(path);
          EXPECT_EQ(node.Contents.size(), whole);
        }
      });
}

}  // namespace
}  // namespace tavrel
