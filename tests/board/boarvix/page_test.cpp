// The page and the inventory, on the reference board.
#include "base/protocol.h"
#include "board/boarvix/boarvix.h"
#include "display/layers/screen.h"
#include "post/settings/drive_list.h"
#include "protocols/boarvix.h"
#include "protocols/cpu_info.h"
#include "protocols/drive_info.h"
#include "protocols/forwarded_hardware.h"
#include "protocols/usb_core_data.h"
#include "resources/artwork/boarvix.h"
#include "sim/storage/disk.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

// The lambdas of DeadHardware capture nothing, so the value they return and the count they keep
// have to live at namespace scope.
uint32_t gEverywhere;
size_t gWrites;

// Ignores which register is asked for: a read gives gEverywhere, and a write is counted and
// dropped.
constexpr ForwardedHardwareProtocol DeadHardware{[](const HardwareAccess*) { return gEverywhere; },
                                                 [](const HardwareAccess*, uint32_t) { ++gWrites; }};

// The fold goes through the protocols from left to right. For each it takes the first handle that
// carries the protocol, so at least one must exist, and uninstalls the located interface from it.
template <typename... Protocols>
void Remove() {
  (Must(UninstallProtocol(Must(LocateHandles(Protocols::Id))[0], *LocateProtocol<Protocols>())), ...);
}

class Boarvix : public SetupTest {
 protected:
  // Port 4 is what makes this drive the SATA3_4 row in the tests below. It is plugged in before a
  // test body starts the driver.
  Boarvix() { sim::MakeAtaDrive(sim::AddDisk(sim::SataDisk(4)), "Fast Disk", "S123"); }

  // Brings up the driver and the inventory protocol without opening setup. The scenario replaces
  // what the fixture held and has to be set before the driver starts.
  void StartWith(const std::string& scenario) {
    setup_.Scenario = scenario;
    Must(StartDriver());
    StartVendorSetupService();
    InstallBoarvixProtocol();
  }

  // The text comes back twice, through the argument and as the result, and both must be the same
  // pointer. Only one is adopted, since two owners of one pool string would free it twice.
  static std::string Inventory() {
    char16_t* stored = nullptr;
    char16_t* returned = LocateProtocol<BoarvixProtocol>()->GetSystemConfigText(&stored);
    EXPECT_EQ(stored, returned);
    return Must(Narrow(Must(AdoptPoolString(returned)))).CString();
  }

  void OpenPage() {
    OpenSetup();
    GoTo(u"Tools");
    Open(u"Boarvix");
  }

  // The board's picture is centred on the screen, and the area is relative to that picture. An
  // empty area gives the picture's top left corner, which the tests use as a spot away from the
  // parts.
  static Point OnBoard(const Rect& area) {
    return gScreen->Bounds().Centered(Art::BoarvixBoardArea.Extent()).Origin() + area.Center();
  }
};

TEST_F(Boarvix, TheInventoryNeedsNoScreen) {
  StartWith("memory.modules = xmp, plain\nlan2.speed = 100\nps2.device = mouse");
  const std::string expected = R"(System Configuration:
Processor Type: x86-64, 8 x 3.60 GHz
Frequency: 3600 Mhz
Cache Size: 22528 KB
DDR4_A1: G.Skill  8192MB 1066MHz (DDR4-2133) 15-15-15-36
         XMP2.0 Profile 1: 1600MHz (DDR4-3200) 16-18-18-38
         XMP2.0 Profile 2: 1200MHz (DDR4-2400) 14-14-14-32
DDR4_B1: Micron  8192MB 1066MHz (DDR4-2133) 15-15-15-36
Audio Line-Out: Connected
Audio Headphone: Connected
ESATA1: Empty
PS2_KEYBOARD/MOUSE: Mouse Connected
USB2: Empty
USB1: Empty
USB3_A2: Empty
USB3_A1: Empty
USB3_1: Empty
USB3_2: Empty
USB3_3: Empty
USB3_4: Empty
USB3: Empty
USB4: Empty
USB3_5: Empty
USB3_6: Empty
LAN 2: Connected at link speed 100Mbps
LAN 1: Connected at link speed 1000Mbps
SATA3_4: Fast Disk, SN:S123
         Size:1.0 GB, Max. UDMA:Mode 6, Max. Speed:6.0 Gb/s
         S.M.A.R.T:Enabled
SATA3_0: Empty
SATA3_1: Empty
SATA3_2: Empty
SATA3_3: Empty
SATA3_5: Empty
PCIE1: Function 0 Intel Corporation VGA Controller, ID=56A08086 SID=56A08086 Class=03000000
       Function 1 Intel Corporation HD Audio Device, ID=4F908086 SID=4F908086 Class=04030000
Zentra M.2: Intel Corporation NVME Mass Storage Controller, ID=F1A58086 SID=F1A58086 Class=0108
Zentra M.2: Empty
)";
  EXPECT_EQ(Inventory(), expected);
  EXPECT_EQ(Inventory(), expected) << "with the rows that the first run has hidden";
  EXPECT_FALSE(gScreen);
}

TEST_F(Boarvix, TheInventoryLeavesOutWhatCannotBeReached) {
  // The fixture's disk is still on port 4, yet its row has to go, as has that of port 5.
  StartWith("slots.mini = wireless\nslots.m2_enabled = no\nmemory.smbus_stuck = yes");
  const std::string text = Inventory();
  // The leading newline ties the name to the start of a row.
  EXPECT_THAT(text, testing::HasSubstr("\nMini Slot: Broadcom Corporation Network Controller, ID="));
  for (const char* absent : {"SATA3_4", "SATA3_5", "NVME", "DDR4"}) EXPECT_FALSE(text.contains(absent)) << absent;
}

TEST_F(Boarvix, ByKeys) {
  OpenPage();
  Press({u'\t', u'\t', u'\t'});
  EXPECT_TRUE(ScreenShows(u"Realtek ALC1150 Audio Codec") && ScreenShows(u"Supports Clarova 2 & DTS Connect"));
  for (int step = 0; step < 7; ++step) Press(u'\t');
  EXPECT_TRUE(ScreenShows(u"Rear IO: Click to enlarge"));
  // Ten Tabs have led here. Enter opens the close-up, where Tab walks spots of its own. Escape
  // closes just the close-up, and the Tab after it goes on from the board's tenth stop to the
  // next.
  Press({sim::Enter, u'\t'});
  EXPECT_TRUE(ScreenShows(u"Clear CMOS button"));
  Press({ScanCode::Escape, u'\t'});
  EXPECT_TRUE(ScreenShows(u"Intel X99 Chipset"));

  // The board has 19 hot spots, and the first follows the last.
  for (int step = 0; step < 19; ++step) Press(u'\t');
  EXPECT_TRUE(ScreenShows(u"Intel X99 Chipset"));
  Press(ScanCode::Escape);
  EXPECT_EQ(FocusedPrompt(), u"Boarvix");
  EXPECT_TRUE(ScreenShows(u"Owner Information"));
}

TEST_F(Boarvix, ByPointer) {
  OpenPage();
  MoveTo(OnBoard(Art::BoarvixSata4Area));
  EXPECT_TRUE(ScreenShows(u"SATA3_4: Fast Disk, SN:S123"));
  MoveTo(OnBoard({209, 140, 4, 4}));  // On the card, beyond its slot.
  EXPECT_TRUE(ScreenShows(u"Function 1 Intel Corporation HD Audio Device"));
  MoveTo(OnBoard({}));
  EXPECT_FALSE(ScreenShows(u"Function 1"));

  Click(OnBoard(Art::BoarvixFrontUsbArea));
  // The close-up is centred by its own size, so OnBoard, which goes by the board's picture, would
  // not give the right place.
  MoveTo(gScreen->Bounds().Centered(GetCachedImage(Art::BoarvixFrontUsb).Extent()).Origin() +
         Art::BoarvixUsb4Area.Center());
  EXPECT_TRUE(ScreenShows(u"USB4: Empty"));
  // Plugs in a device while the close-up is open, by writing to the table that the protocol offers
  // as const. Port 10 of controller 1 has to turn up as USB4.
  const_cast<UsbCoreData*>(LocateProtocol<UsbCoreDataProtocol>()->Data)->Devices[9] = {
      .Flags = UsbDeviceRecord::InUse,
      .Type = UsbDeviceType::MassStorage,
      .VendorId = 0x0781,
      .Controller = 1,
      .ParentAddress = -1,
      .Port = 10};
  // No key is pressed and the pointer rests: the row has to change by itself as time passes.
  sim::RunFor(std::chrono::seconds{1});
  EXPECT_TRUE(ScreenShows(u"USB4: SanDisk Corp. Mass Storage"));

  // The first closes the close-up, and the second the page.
  RightClick(OnBoard({}));
  MoveTo(OnBoard(Art::BoarvixCpuArea));
  EXPECT_TRUE(ScreenShows(u"Frequency: 3600 Mhz"));
  RightClick(OnBoard({}));
  EXPECT_TRUE(ScreenShows(u"Owner Information"));
}

TEST_F(Boarvix, OnDeadHardwareEveryViewOpensAndNothingIsWritten) {
  OpenSetup();
  GoTo(u"Tools");
  // Setup must be open by now, because Remove needs the protocols to be installed already.
  Remove<ForwardedHardwareProtocol, UsbCoreDataProtocol, DriveInfoProtocol, CpuInfoProtocol>();
  Must(InstallOnNewHandle(DeadHardware));
  // All ones is what a bus commonly returns where nothing answers, and all zeros is the other
  // extreme. Neither may pass for a module, a drive or a device.
  for (const uint32_t value : {UINT32_MAX, 0U}) {
    gEverywhere = value;
    Open(u"Boarvix");
    MoveTo(OnBoard(Art::BoarvixDimmA1Area));
    EXPECT_TRUE(ScreenShows(u"DDR4_A1: Empty"));
    const std::pair<Rect, StringView> closeUps[] = {{Art::BoarvixRearPanelArea, u"Clear CMOS button"},
                                                    {Art::BoarvixFrontPanelArea, u"Audio Front MIC: Disconnected"},
                                                    {Art::BoarvixFrontUsbArea, u"USB3: Empty"},
                                                    {Art::BoarvixFrontUsb3Area, u"USB3_5: Empty"},
                                                    {Art::BoarvixSataPortsArea, u"SATA3_0: Empty"}};
    for (const auto& [area, firstLine] : closeUps) {
      // The pointer leaves the area and a second goes by, so the close-up lives on dead registers
      // for a while before Tab picks the spot whose text is checked.
      Click(OnBoard(area));
      MoveTo(OnBoard({}));
      sim::RunFor(std::chrono::seconds{1});
      Press(u'\t');
      EXPECT_TRUE(ScreenShows(firstLine));
      Press(ScanCode::Escape);
    }
    // Closes the page itself, so that Open finds the entry again for the second value.
    Press(ScanCode::Escape);
  }
  // Covers both values and all the close-ups, as the count is not set back in between.
  EXPECT_EQ(gWrites, 0);
}

}  // namespace
}  // namespace tavrel
