// The components one by one, on hardware that the test makes up.
#include <map>

#include "base/protocol.h"
#include "board/boarvix/boarvix.h"
#include "board/boarvix/survey.h"
#include "board/slot_bus.h"
#include "protocols/boarvix.h"
#include "protocols/legacy_device_status.h"
#include "protocols/pci_slots.h"
#include "sim/machine.h"
#include "tests/support/machine_test.h"
#include "uefi/legacy_bios.h"

namespace tavrel {
namespace {

using Lines = std::vector<std::u16string>;
using testing::ElementsAre;

// Registers are dwords that hold what was put into them; writes are only noted.
std::map<uint64_t, uint32_t> gRegisters;
// Read from every address that gRegisters lacks. All ones is what a PCI read gives where no device
// answers; some tests use 0 instead.
uint32_t gElsewhere = UINT32_MAX;
std::vector<std::pair<uint64_t, uint32_t>> gWrites;

// A read finds the dword that contains the address and shifts the wanted byte down: offset 0x19 of
// a dword 0x040400 at 0x18 gives 0x0404. The bits above the requested width are not masked off.
constexpr ForwardedHardwareProtocol FakeHardware{
    [](const HardwareAccess* access) {
      const auto found = gRegisters.find(access->Address & ~3);
      return found != gRegisters.end() ? found->second >> access->Address % 4 * 8 : gElsewhere;
    },
    [](const HardwareAccess* access, uint32_t value) { gWrites.emplace_back(access->Address, value); }};

// Offsets must be multiples of 4, since reads look up the address rounded down to a dword.
// Registers that are not named keep their values, so a later call can change a single one.
void SetConfig(PciFunction at, std::initializer_list<std::pair<uint16_t, uint32_t>> registers) {
  for (const auto& [offset, value] : registers) gRegisters[PciWindowAddress(at, offset)] = value;
}

// Takes a GUID and not a type, so it also serves protocols known only by their GUID. Uninstalling
// needs the interface pointer, hence the lookup first. If no handle has the protocol, nothing
// happens.
void RemoveAll(const Guid& protocol) {
  for (const Handle handle : LocateHandles(protocol).ValueOr({})) {
    void* interface = nullptr;
    Must(gBS->HandleProtocol(handle, &protocol, &interface));
    Must(gBS->UninstallProtocolInterface(handle, &protocol, interface));
  }
}

Lines TextsOf(const InfoLines& lines) {
  Lines texts;
  for (size_t line = 0; line < lines.Count(); ++line) texts.emplace_back(lines.Text(line));
  return texts;
}

// Takes a component through its life once: construct, initialize, poll, describe. The result of
// Initialize is left aside, because a component without hardware must still describe itself, for
// example as "Empty". The default label is why "USB1:" also heads the lines of other kinds.
template <typename Kind>
Lines Describe(const Kind& kind, StringId label = Str::LabelUsb1) {
  typename Kind::Component component{kind};
  component.Initialize();
  component.Poll();
  InfoLines lines{label};
  component.Describe(lines, Audience::Page);
  return TextsOf(lines);
}

class Components : public MachineTest {
 protected:
  // The driver starts on the simulated machine as it is; only then are its hardware, USB and drive
  // protocols taken away and the register maps put in their place. Each test thus starts without
  // USB or drive data and installs what it needs.
  Components() {
    Must(StartDriver());
    for (const Guid& id : {ForwardedHardwareProtocol::Id, UsbCoreDataProtocol::Id, DriveInfoProtocol::Id})
      RemoveAll(id);
    Must(InstallOnNewHandle(FakeHardware));
  }
};

TEST_F(Components, NothingIsWrittenWhereThereIsNoHardware) {
  InstallBoarvixProtocol();
  RemoveAll(CpuInfoProtocol::Id);
  Must(DeleteVariable(LegacyDeviceStatusVariable));
  // The pass with slots has to come first, since removing the devices cannot be undone.
  for (const bool withSlots : {true, false}) {
    if (!withSlots) RemoveAll(ForwardedPciDeviceGuid);
    // Missing hardware may read as all ones or as all zeros, and neither may be taken for a
    // device.
    for (const uint32_t everywhere : {UINT32_MAX, 0U}) {
      gElsewhere = everywhere;
      char16_t* stored = nullptr;
      const String text = Must(AdoptPoolString(LocateProtocol<BoarvixProtocol>()->GetSystemConfigText(&stored)));
      EXPECT_TRUE(text.View().contains(u"\nUSB1: Empty\n"));
      EXPECT_TRUE(text.View().contains(u"\nSATA3_5: Empty\n"));
      EXPECT_FALSE(text.View().contains(u"DDR4") || text.View().contains(u"PCIE1") ||
                   text.View().contains(u" Connected"));
    }
  }
  // Reading the whole configuration must not touch a single register when nothing answered.
  EXPECT_THAT(gWrites, testing::IsEmpty());
}

TEST_F(Components, TheSlotTableIsNotReadPastItsEnd) {
  static constexpr uint32_t FarIndex = 0x7FFF'FFFF;
  static constexpr uint32_t IndexOfSlot40 = 8;
  // One record's index lies far past the table, one has no index at all, and the one for slot 40
  // has bus 0 behind it. None may disturb the search for slot 36, and bus 0 counts as not found.
  // The records are static because the installed protocols keep pointing at them.
  static constexpr PciDeviceData Devices[] = {{.SecondaryBus = 9, .SlotEntryIndex = &FarIndex},
                                              {.SecondaryBus = 9},
                                              {.SecondaryBus = 0, .SlotEntryIndex = &IndexOfSlot40}};
  for (const PciDeviceData& device : Devices) {
    Handle handle = nullptr;
    Must(gBS->InstallProtocolInterface(&handle, &ForwardedPciDeviceGuid, uefi::InterfaceType::Native, &device));
  }
  EXPECT_EQ(Must(GetSlotSecondaryBus(36)), 4);
  EXPECT_EQ(GetSlotSecondaryBus(40).Error(), Status::NotFound);
  RemoveAll(ForwardedPciDeviceGuid);
  // Slot 0 means no slot, so it gives bus 0 even with no device to look at.
  EXPECT_EQ(Must(GetSlotSecondaryBus(0)), 0);
}

TEST_F(Components, SpdIsDecoded) {
  using Changes = std::map<size_t, uint8_t>;
  // A module of 8 Gbit chips, 8 bits wide, on a 64-bit bus with one rank: eight chips of 1024 MB
  // make 8192 MB.
  const Changes module{{4, 0x85}, {12, 0x01}, {13, 3}, {321, 0xCE}};
  // Cycle times are in steps of 125 ps plus a signed correction in ps: 8 * 125 - 62 = 938 ps, or
  // 1066 MHz. Profile 1 has 5 * 125 = 625 ps, or 1600 MHz, and a latency of 80 * 125 / 625 = 16
  // clocks.
  const Changes xmp{{18, 8}, {125, 0xC2}, {384, 0x0C}, {385, 0x4A}, {387, 0x20}, {396, 5}, {401, 80}, {443, 6}};
  // insert does not replace a key that is already there, so the first argument wins. That is how a
  // row's changes override the module, and how byte 396 can be 0 in spite of xmp.
  const auto with = [](Changes all, const Changes& more) {
    all.insert(more.begin(), more.end());
    return all;
  };
  const std::u16string base = u"DDR4_A1: Samsung  8192MB 1066MHz (DDR4-2133) 0-0-0-0";
  // Timings round up to whole clocks. At 7 * 125 - 42 = 833 ps, 110 steps are 13750 ps, or 16.5
  // clocks, and become 17. The last value takes its high bits from the low half of byte 27: 256
  // steps are 32000 ps, or 39 clocks. Profile 2 is shown only when profile 1 has no cycle time.
  const std::pair<Changes, Lines> cases[] = {
      {{}, {u"DDR4_A1: Samsung  8192MB"}},
      {{{321, 0x77}}, {u"DDR4_A1:  8192MB"}},
      {{{12, 0x02}}, {u"DDR4_A1: Samsung  4096MB"}},               // x16 chips.
      {{{12, 0x08}, {6, 0xB2}}, {u"DDR4_A1: Samsung  131072MB"}},  // Two ranks of x4 stacks with four dies.
      {{{6, 0x91}}, {u"DDR4_A1: Samsung  8192MB"}},                // Dies that are not stacked count as ranks.
      {{{125, 0x80}}, {u"DDR4_A1: Samsung  8192MB"}},              // A negative cycle time.
      {{{18, 7}, {125, 0xD6}, {24, 110}, {25, 107}, {122, 0xD1}, {26, 100}, {27, 0xF1}},
       {u"DDR4_A1: Samsung  8192MB 1200MHz (DDR4-2400) 17-16-16-39"}},
      {xmp, {base, u"         XMP1.0 Profile 1: 1600MHz (DDR4-3200) 16-0-0-0"}},
      {with({{386, 3}}, xmp), {base, u"         XMP2.0 Profile 1: 1600MHz (DDR4-3200) 16-0-0-0"}},
      {with({{386, 3}, {396, 0}, {449, 60}}, xmp), {base, u"         XMP2.0 Profile 2: 1333MHz (DDR4-2666) 0-10-0-0"}},
  };
  for (const auto& [changes, expected] : cases) {
    SpdImage spd{};
    for (const auto& [offset, value] : with(changes, module)) spd[offset] = value;
    InfoLines lines{Str::LabelDimmA1};
    DescribeModule(lines, DecodeSpd(spd));
    EXPECT_EQ(TextsOf(lines), expected);
  }
}

TEST_F(Components, EachChannelIsReadThroughItsOwnBus) {
  // Registers that are not set up, status ones included, read as 0 here instead of all ones.
  gElsewhere = 0;
  // The second byte of register 0x108 gives bus 0x7F, where the devices below are placed.
  SetConfig({0, 5, 0}, {{0, 0x8086}, {0x90, PciExpressBase | 0x3FF}, {0x108, 0x7F00}});
  SetConfig({0x7F, 19, 0}, {{0, 0x8086}});
  SetConfig({0x7F, 22, 0}, {{0, 0x8086}});
  // The expected device, register and command depend on the socket together with bit 29 of the
  // abilities.
  const struct {
    DimmSocket Socket;
    uint32_t Abilities;
    uint8_t Device;
    uint16_t CommandRegister;
    uint32_t Command;
  } cases[] = {{DimmSocket::B2, 1 << 29, 19, 0x184, 0x8500'0000},
               {DimmSocket::C2, 0, 19, 0x194, 0x8100'0000},
               {DimmSocket::D1, 1 << 29, 22, 0x184, 0x8400'0000}};
  for (const auto& it : cases) {
    SetConfig({0x7F, 30, 3}, {{0x9C, it.Abilities}});
    // The checks count from both ends of the list, so it must hold the writes of this one read
    // only.
    gWrites.clear();
    Must(ReadSpd(it.Socket));
    const uint64_t command = PciWindowAddress({0x7F, it.Device, 0}, it.CommandRegister);
    EXPECT_EQ(gWrites[1], std::pair(command, it.Command));
    EXPECT_EQ(gWrites.end()[-2], std::pair(command, 0x8E00'0000U)) << "back to the lower page";
  }
}

TEST_F(Components, UsbDevicesAreFoundByTheirRoute) {
  // Static, so that the constant protocol can point at it and the lambda below can use it without
  // a capture.
  static UsbCoreData usb;
  static constexpr UsbControllerRecord Ehci{.Number = 2, .Location = 29 << 3};
  // The empty first entry must be skipped. The location packs device 29, function 0 as PCI does,
  // with the device number above three function bits.
  static constexpr const UsbControllerRecord* Controllers[] = {nullptr, &Ehci};
  static constexpr UsbCoreDataProtocol Core{.Data = &usb};
  usb.Controllers = Controllers;
  usb.ControllerCount = 2;
  Must(InstallOnNewHandle(Core));
  const auto add = [](uint8_t address, int8_t parent, uint8_t port, UsbDeviceType type) -> UsbDeviceRecord& {
    return usb.Devices[address] = {.Flags = UsbDeviceRecord::InUse,
                                   .Type = type,
                                   .Address = address,
                                   .Controller = 2,
                                   .ParentAddress = parent,
                                   .Port = port,
                                   .Protocol = UsbDeviceType::Mouse};
  };
  // A hub and a keyboard both sit on port 7 of the first hub; the keyboard must be the one
  // reported. It is named by its Protocol field, so it shows as a mouse.
  add(1, -1, 1, UsbDeviceType::Hub);
  add(2, 1, 7, UsbDeviceType::Hub);
  add(3, 1, 7, UsbDeviceType::Keyboard).VendorId = 0x046D;
  add(4, 1, 8, UsbDeviceType::MassStorage).Product.fill('x');
  // A product name that fills its array has no terminator, so the reader must stop by itself.
  add(5, 6, 3, UsbDeviceType::Hub);  // These two are each other's parent.
  // A walk from either of them towards the root would never end unless its length is bounded.
  add(6, 5, 3, UsbDeviceType::Hub);

  const auto on = [](UsbRoute route) { return Describe(UsbPort{{{.Slot = 49}, {7}}, route}); };
  constexpr SlotFunction Controller{0, 29, 0};
  EXPECT_THAT(on({Controller, {7}, 1}), ElementsAre(u"USB1: Logitech, Inc. Mouse", u"  "));
  // The ports of a route are alternatives: nothing is on 2, so the device on 8 is taken.
  EXPECT_THAT(on({Controller, {2, 8}, 1}), ElementsAre(u"USB1:  Mass Storage", u"  " + std::u16string(93, u'x')));
  EXPECT_EQ(on({Controller, {7}, 1, {{1}}}).size(), 2U);
  // Each of these differs in one part from a route that matches.
  for (const UsbRoute& miss : {UsbRoute{Controller, {7}, 0}, UsbRoute{{0, 26, 0}, {7}, 1}, UsbRoute{Controller, {3}, 1},
                               UsbRoute{Controller, {7}, 1, {{2}}}}) {
    EXPECT_THAT(on(miss), ElementsAre(u"USB1: Empty"));
  }
}

TEST_F(Components, ACardCountsOnlyInASlotOfTheRightWidth) {
  const PciFunction port{0, 3, 0};
  // The bridge leads to bus 4, where the card is placed. Its capability list starts at 0x40 and
  // goes on to 0x50, the PCI Express entry, whose link register at 0x5C gives 16 lanes in the bits
  // from 4 up.
  SetConfig(port,
            {{0x08, 0x0604'0000}, {0x18, 0x04'0400}, {0x34, 0x40}, {0x40, 0x5005}, {0x50, 0x10}, {0x5C, 16 << 4}});
  SetConfig({4, 0, 0}, {{0, 0x1242'1B21}, {0x08, 0x0C03'3000}, {0x0C, 0}});
  const auto with = [](uint8_t lanes) { return Describe(PcieSlot{{.Slot = 36}, {}, {}, lanes}, Str::LabelPcie1); };
  EXPECT_THAT(with(16), ElementsAre(u"PCIE1: ASMedia Technology USB Controller"));
  EXPECT_THAT(with(4), ElementsAre(u"PCIE1: Empty"));
  // Entry 0x50 now points back to 0x40 and is no longer the PCI Express one, so the search must
  // give up by itself and the width stays unknown.
  SetConfig(port, {{0x50, 0x4001}});  // The list of capabilities now runs in a circle.
  EXPECT_THAT(with(16), ElementsAre(u"PCIE1: Empty"));

  BoarvixPcieSlot slot{{{.Slot = 36}}};
  ASSERT_TRUE(slot.Initialize());
  EXPECT_EQ(slot.Picture({}), "5BBBEA5F-BEF4-4B01-816C-F3798B81296C"_guid);
}

TEST_F(Components, IdeDrivesHaveTheirRowsAndLines) {
  static DriveRecord disk{};
  static DriveRecord optical{.HasNoSize = 1};
  // Each call allocates a new string, and Release passes its ownership to the caller.
  static constexpr DriveInfoProtocol::Describe Text = [](DriveRecord*, char** text) {
    *text = Must(AsciiString::From("x")).Release();
    return Status::Success;
  };
  // The lookup fills in a drive even when it returns NotFound, so the caller has to go by the
  // status. One text function fails, which must leave an empty serial number and not lose the
  // line.
  static constexpr DriveInfoProtocol Info{
      0,
      nullptr,
      nullptr,
      [](uint32_t, DriveRecord**, uint8_t, uint8_t, uint8_t function, uint8_t, uint8_t channel, DriveRecord** drive) {
        *drive = channel == 0 ? &disk : &optical;
        return function == 2 && channel <= 1 ? Status::Success : Status::NotFound;
      },
      Text,
      [](DriveRecord*, char**) { return Status::DeviceError; },
      Text,
      Text,
      Text,
      Text};
  Must(InstallOnNewHandle(Info));
  constexpr SlotFunction Sata{0, 31, 2};
  EXPECT_THAT(Describe(DrivePort{.Controller = Sata, .IdeChannelCode = 1}, Str::LabelSata2),
              ElementsAre(u"SATA3_2: x, SN:", u"         Max. UDMA:x, Max. Speed:x", u"         S.M.A.R.T:x"));
  // A pair shows two drives under one label. The slave has no size because its record sets
  // HasNoSize.
  EXPECT_THAT(Describe(DrivePort{.Controller = Sata, .IdeChannelCode = 0, .Pair = true}, Str::LabelSata0),
              ElementsAre(u"SATA3_0: Master:x, SN:, Size:x, UDMA:x", u"         Slave: x, SN:, UDMA:x"));

  // A mini card takes two ports away, but not the first.
  SetConfig({6, 0, 0}, {{0, 0x43B1'14E4}, {0x0C, 0}});
  Lines ports;
  for (const PlacedComponent& placed : Must(BuildBoarvixComponents(Audience::Inventory))) {
    if (const Lines lines = TextsOf(placed.Describe(Audience::Page)); lines[0].starts_with(u"SATA"))
      ports.push_back(lines[0]);
  }
  EXPECT_THAT(ports, ElementsAre(u"SATA3_0: x, SN:", u"SATA3_1: Empty", u"SATA3_2: x, SN:", u"SATA3_3: Empty"));
}

TEST_F(Components, EachKindOfNetworkControllerTellsItsSpeed) {
  // The base address is 64 bits wide: 0x14 holds the upper half and the flags in the low bits of
  // 0x10 are masked off. Registers 0x18 and 0x1C lead to the same place, so it does not matter
  // which pair a kind uses.
  constexpr uint64_t Base = 0x1'F000'0000;
  SetConfig({0, 25, 0}, {{0, 0x8086}, {0x10, 0xF000'0004}, {0x14, 1}, {0x18, 0xF000'000C}, {0x1C, 1}});
  gRegisters[Base + 0x140C] = 1;
  using enum LanKind;
  // An empty speed stands for no link. In the device status register 0x42 and 0xC2 both have the
  // link bit 1 set and differ in the speed bits 6 and 7. All ones means that the device is gone,
  // not that the link is up.
  const std::tuple<LanKind, uint16_t, uint32_t, std::u16string> cases[] = {
      {PhyStatusRegister, 0x6C, 0x0A, u"100"},    {PhyStatusRegister, 0x6C, 0x10, u""},
      {GigabitOnly, 0x362C, 0, u"1000"},          {GigabitOnly, 0x362C, 1 << 20, u""},
      {PhyBehindMdio, 0x1414, 0x0800, u"10"},     {PhyBehindMdio, 0x1414, 0x8000, u""},
      {DeviceStatusRegister, 8, 0x42, u"100"},    {DeviceStatusRegister, 8, 0xC2, u"1000"},
      {DeviceStatusRegister, 8, UINT32_MAX, u""},
  };
  for (const auto& [kind, offset, value, speed] : cases) {
    gRegisters[Base + offset] = value;
    EXPECT_THAT(
        Describe(LanPort{{.Device = 25}, kind}, Str::LabelLan1),
        ElementsAre(speed.empty() ? u"LAN 1: Disconnected" : u"LAN 1: Connected at link speed " + speed + u"Mbps"));
  }
}

TEST_F(Components, AJackNeedsAControllerWithAnAddressAndAnExactAnswer) {
  const auto describe = [] { return Describe(AudioJack{{0, 27, 0}, 0x16}, Str::LabelMicrophone); };
  // Without its flag bits this address is 0, so no command may be sent.
  SetConfig({0, 27, 0}, {{0, 0x8086}, {0x10, 4}, {0x14, 0}});
  EXPECT_THAT(describe(), ElementsAre(u"Audio MIC: Disconnected"));
  EXPECT_THAT(gWrites, testing::IsEmpty());

  SetConfig({0, 27, 0}, {{0x10, 0xF000'0000}});
  // The presence bit 31 is set, but so is bit 0, and only an exact answer counts as a plugged
  // jack.
  gRegisters[0xF000'0064] = 0x8000'0001;
  EXPECT_THAT(describe(), ElementsAre(u"Audio MIC: Disconnected"));
  // The command joins node 0x16, shifted left by 20, with the request 0xF0900.
  EXPECT_THAT(gWrites, testing::Contains(std::pair<uint64_t, uint32_t>{0xF000'0060, 0x16F'0900}));
}

TEST_F(Components, TheProcessorsCacheListIsReadNoFurtherThanCachesGo) {
  // All 64 entries are valid, so nothing marks an end. With 1 KB each, the expected 16 KB show
  // that the sum stops after 16 entries.
  static constexpr auto Caches = [] {
    std::array<CpuCacheEntry, 64> caches{};
    caches.fill({.Valid = 1, .Type = CpuCacheEntry::Unified, .Kilobytes = 1});
    return caches;
  }();
  static constexpr CpuRecord Endless{.Brand = "Endless", .Megahertz = 1000, .Caches = Caches.data()};
  // Any processor index gets the same record, so the index cannot end a search either.
  static constexpr CpuInfoProtocol Info{[](CpuInfoProtocol*, size_t, const CpuRecord** record) {
    *record = &Endless;
    return Status::Success;
  }};
  RemoveAll(CpuInfoProtocol::Id);
  Must(InstallOnNewHandle(Info));
  EXPECT_THAT(Describe(Cpu{}), testing::Contains(u"Cache Size: 16 KB"));
}

TEST_F(Components, LegacyDevicesAndDisplayOutputs) {
  // Bits 0, 10 and 14 are set. The rows below fix which devices count as present with this value.
  Must(SetVariable(LegacyDeviceStatusVariable, uefi::VariableAttribute::BootService, BytesOf<uint16_t>(0x4401)));
  using enum LegacyKind;
  const std::pair<LegacyDevice, std::u16string> cases[] = {
      {{Keyboard}, u"Keyboard Connected"}, {{Mouse, true}, u"Mouse Disconnected"},
      {{SerialPort}, u"Enabled"},          {{Infrared}, u"Disabled"},
      {{Unsensed}, u"Disconnected"},       {{KeyboardAndMouse}, u"Keyboard and Mouse Connected"}};
  for (const auto& [device, text] : cases) EXPECT_THAT(Describe(device), ElementsAre(u"USB1: " + text));

  // Only one exact request gets an answer; for any other the registers stay as they were. The
  // answer covers output 2 and not output 1.
  static constexpr uefi::LegacyBios Bios{[](uefi::LegacyBios*, uint8_t interrupt, uefi::RealModeRegisters* registers) {
    if (interrupt == 0x10 && registers->Eax == 0x5F64 && registers->Ebx == 0x200) registers->Ecx = 0x2000;
    return false;
  }};
  Must(InstallOnNewHandle(Bios));
  SetConfig({0, 2, 0}, {{0, 0x8086}, {0x08, 0x0300'0000}});
  EXPECT_THAT(Describe(VideoPort{{0, 2, 0}, 2}), ElementsAre(u"USB1: Connected"));
  EXPECT_THAT(Describe(VideoPort{{0, 2, 0}, 1}), ElementsAre(u"USB1: Disconnected"));
}

}  // namespace
}  // namespace tavrel
