#include "base/legacy_groups.h"
#include "core/forms/defaults.h"
#include "core/variables/order_lists.h"
#include "core/variables/values.h"
#include "post/boot/boot_targets.h"
#include "post/legacy/bbs_table.h"
#include "post/legacy/groups.h"
#include "refboard/hardware/bus.h"
#include "tests/support/boot_test.h"
#include "tests/support/fake_legacy_bios.h"

namespace tavrel {
namespace {

using testing::HasSubstr;

constexpr uint16_t Unused = 0xFFFF;
constexpr uint16_t HardDisk = 2;
constexpr uint16_t CdRom = 3;
constexpr uint16_t Usb = 5;

Bytes Group(uint16_t type, const Numbers& entries) {
  Buffer bytes;
  Must(AppendLegacyGroup(bytes, type, entries));
  return ToBytes(bytes);
}

Bytes StoredGroups() { return sim::VariableValue(LegacyDevOrderVariable); }

sim::DevicePath LegacyPath(uint16_t type) { return sim::DevicePath{}.Then(uefi::BbsPathNode{.DeviceType = type}); }

// The board's own legacy BIOS. Option 0 has the disks with the BBS indexes 1 to 3, option 1 the stick with 17.
class LegacyBoot : public BootTest {
 protected:
  LegacyBoot() {
    setup_.Scenario += "boot.legacy_bios = yes\n";
    sim::MakeAtaDrive(sim::AddDisk(sim::SataDisk(0)), "First", "A");
    sim::MakeAtaDrive(sim::AddDisk(sim::SataDisk(1)), "Second", "B");
    sim::MakeAtaDrive(disk_, "Third", "  3456789012345678 9");
    sim::AddDisk(sim::UsbStick());
  }

  void Load() {
    Must(StartDriver());
    Must(LoadBootOptions());
  }

  static void Choose(size_t position, uint16_t device) {
    const size_t offset = FindBootOption(0)->LegacyGroupOffset + sizeof(LegacyGroupHeader) + position * sizeof device;
    Must(SetControlNumber(FixedVariable::LegacyDevOrder, offset, sizeof device, device));
  }

  static Status Save() {
    TRY(SaveBootOrder(gVariableCache[FixedVariable::BootOrder]));
    return SaveLegacyDevOrder(gVariableCache[FixedVariable::LegacyDevOrder]);
  }
};

TEST_F(LegacyBoot, TheNextBootSeesTheSavedOrder) {
  Boot([&] {
    Load();
    EXPECT_EQ(GetBootOptionDisplayName(*FindBootOption(0)), u"SATA3_0: First");
    Choose(0, 3);
    Choose(1, Unused);
    EXPECT_EQ(GetBootOptionDisplayName(*FindBootOption(0)), u"SATA3_2: Third");
    EXPECT_TRUE(IsLegacyBootEntryDisabled(*FindBootOption(0), 1));
    Must(SetControlNumber(FixedVariable::BootOrder, 0, sizeof(uint16_t), 1));
    Must(Save());
    EXPECT_EQ(GetBootOptionDisplayName(*FindBootOption(0)), u"SATA3_2: Third");
  });
  EXPECT_EQ(StoredGroups(), Joined({Group(Usb, {17}), Group(HardDisk, {3, 1, 0xFF02})}));
  EXPECT_EQ(sim::VariableValue(DisabledDevsVariable), ToBytes(sim::SataDisk(1).Path.AllBytes()));

  Boot([&] {
    RunPost();
    EXPECT_THAT(sim::BoardLog(), HasSubstr("legacy boot tries 17 3 1."));
    EXPECT_THAT(sim::BoardLog(), HasSubstr("legacy boot tries 3 1."));
  });

  Load();
  Must(LoadDefaultCaches());
  gVariableCache[FixedVariable::LegacyDevOrder] =
      Must(SortLegacyDevOrderByBootOrder(gStdDefaultCache[FixedVariable::LegacyDevOrder]));
  Must(Save());
  EXPECT_EQ(StoredGroups(), Joined({Group(Usb, {17}), Group(HardDisk, {1, 2, 3})}));
  EXPECT_EQ(sim::FindVariable(DisabledDevsVariable), nullptr);
}

TEST_F(LegacyBoot, APickedDeviceGoesFirst) {
  Load();
  EXPECT_EQ(GetBootListSize(), 4u);
  EXPECT_EQ(GetBootListEntryName(3, LegacyGroups::Expanded, ListOrder::ByRecord), u"USB: Drive on port 0");
  EXPECT_EQ(FieldText(FindBootOption(0)->LegacyDevices[2].Identity.SerialNumber), "3456789012345678");

  EXPECT_EQ(BootListEntry(1, LegacyGroups::Expanded), Status::NotFound);
  EXPECT_THAT(sim::BoardLog(), testing::EndsWith("tries 2 1 3 17.\n"));
  // A whole group boots as it is being edited.
  Choose(0, 3);
  BootListEntry(0, LegacyGroups::Whole);
  EXPECT_THAT(sim::BoardLog(), testing::EndsWith("tries 3 2 1 17.\n"));

  for (int times = 0; times < 3; ++times) Choose(0, Unused);
  EXPECT_EQ(GetBootOptionDisplayName(*FindBootOption(0)), u"Disabled in BBS Order");
  EXPECT_TRUE(IsBootListEntryDisabled(0, ListOrder::ByRecord));
  EXPECT_EQ(BootListEntry(0, LegacyGroups::Whole), Status::Unsupported);
}

TEST_F(LegacyBoot, TheBoardForgetsDrivesThatAreGone) {
  AddOption(7, LegacyPath(CdRom));
  sim::PutVariable(LegacyDevOrderVariable, Joined({Group(CdRom, {5}), Group(HardDisk, {3, 6, 1})}));
  Load();
  EXPECT_EQ(FindBootOption(7), nullptr);
  EXPECT_EQ(StoredGroups(), Joined({Group(HardDisk, {3, 1, 2}), Group(Usb, {17})}));
}

TEST_F(LegacyBoot, ADamagedCopyIsNotSaved) {
  Load();
  const Bytes before = StoredGroups();
  Choose(0, Unused);
  gVariableCache[FixedVariable::LegacyDevOrder].Truncate(before.size() - 1);
  EXPECT_TRUE(IsError(Save()));
  EXPECT_EQ(StoredGroups(), before);
  EXPECT_EQ(sim::FindVariable(DisabledDevsVariable), nullptr);
}

// A table of four devices, and variables as anybody may have left them.
class LegacyGroupsFound : public BootTest {
 protected:
  LegacyGroupsFound() {
    for (uint8_t index = 0; index < 4; ++index) bios_.Table.push_back({.DeviceHandle = sim::AddDevice(PathOf(index))});
    Must(StartDriver());
  }

  static sim::DevicePath PathOf(uint8_t index) { return sim::DevicePath::Pci(index, 0); }

  FakeLegacyBios bios_;
};

TEST_F(LegacyGroupsFound, AreMendedAndHandedOut) {
  AddOption(1, LegacyPath(HardDisk));
  AddOption(2, LegacyPath(CdRom));
  AddOption(3, LegacyPath(HardDisk));
  sim::PutVariable(DisabledDevsVariable, Joined({ToBytes(PathOf(0).AllBytes()), ToBytes(PathOf(3).AllBytes())}));
  const struct {
    Bytes Stored;
    Bytes Mended;
    Numbers Order;
  } cases[] = {
      // Only a device that DisabledDevs confirms stays disabled.
      {Group(HardDisk, {0xFF03, 1, 0xFF02}), Group(HardDisk, {1, 2, 0xFF03}), {1}},
      {Joined({Group(CdRom, {0}), Group(HardDisk, {}), Group(HardDisk, {1}), Group(Usb, {3}), Group(HardDisk, {2})}),
       Joined({Group(HardDisk, {1}), Group(CdRom, {0}), Group(HardDisk, {2})}),
       {1, 2, 3}},
      {Joined({Group(HardDisk, {4, 2, 2, 0xFFFF}), Group(CdRom, {200})}), Group(HardDisk, {2}), {1}},
      {{2, 0, 0, 0, 6, 0, 1, 0}, {2, 0, 0, 0, 6, 0, 1, 0}, {1, 2, 3}},
      {{2, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {1, 2, 3}},
  };
  for (const auto& row : cases) {
    sim::PutVariable(LegacyDevOrderVariable, row.Stored);
    SetOrder({1, 2, 3});
    Must(LoadBootOptions());
    EXPECT_EQ(StoredGroups(), row.Mended);
    EXPECT_EQ(StoredOrder(), row.Order);
  }
}

TEST_F(LegacyGroupsFound, GoToTheOptionThatNamesTheirFirstDevice) {
  const LoadOption option{.Attributes = Active,
                          .Path = Must(DevicePath::CopyOf(LegacyPath(HardDisk).View())),
                          .FurtherPaths = Must(Buffer::CopyOf(PathOf(2).AllBytes()))};
  sim::PutVariable(OptionVariable{OptionKind::Boot, 1}.Identity(), Must(SerializeLoadOption(option)));
  sim::PutVariable(LegacyDevOrderVariable, Joined({Group(HardDisk, {1}), Group(HardDisk, {2, 3})}));
  Must(LoadBootOptions());
  EXPECT_EQ(StoredGroups(), Group(HardDisk, {2, 3}));
}

TEST_F(LegacyGroupsFound, NameTheirDevicesByClassOrByPlace) {
  static std::array<char, 80> rom;
  constexpr uefi::RealModePointer Text{0x10, 0xC800};
  Must(refboard::AttachRegion({AddressSpace::Memory, Text.Address(), rom.size(), [](uint64_t offset, uint32_t size) {
                                 return refboard::ReadRegisters(BytesOf(rom), offset, size);
                               }}));
  const auto nameOf = [] { return Must(DescribeLegacyDevice(Must(GetBbsTable()), 0)).Name; };
  const std::string tooLong(70, 'x');
  const struct {
    uint8_t Class;
    uint8_t SubClass;
    AsciiView Description;
    std::u16string Name;
  } cases[] = {
      {1, 1, "SATA: Disk", u"SATA: Disk"}, {1, 1, "", u"IDE: "},
      {1, 4, "P1: Set", u"RAID P1: Set"},  {1, 6, "Disk", u"AHCI: Disk"},
      {2, 0, "Slot 00C8", u"Slot 00C8"},   {12, 3, tooLong, u"USB: " + std::u16string(45, u'x')},
  };
  for (const auto& row : cases) {
    SetFieldText(rom, row.Description);
    bios_.Table[0] = {.Class = row.Class, .SubClass = row.SubClass, .Description = Text};
    EXPECT_EQ(nameOf(), row.Name);
  }
  bios_.Table[0] = {.DeviceType = uefi::BbsDeviceType::HardDisk};
  EXPECT_EQ(nameOf(), u"HDD");
  bios_.Table[0].DeviceHandle = sim::AddDisk(sim::UsbStick(4));
  EXPECT_EQ(nameOf(), u"USB 4 HDD");
}

}  // namespace
}  // namespace tavrel
