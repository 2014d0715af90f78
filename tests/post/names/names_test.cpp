#include "base/protocol.h"
#include "post/boot/boot_list.h"
#include "post/boot/boot_options.h"
#include "post/names/path_description.h"
#include "post/names/sata_ports.h"
#include "post/screen/post_screen.h"
#include "tests/support/boot_test.h"
#include "uefi/component_name.h"
#include "uefi/disk_info.h"

namespace tavrel {
namespace {

struct Drive : uefi::DiskInfo {
  Drive(uint32_t channel, uint32_t device) : uefi::DiskInfo{}, Channel{channel}, Device{device} {
    WhichIde = [](uefi::DiskInfo* self, uint32_t* channel, uint32_t* device) {
      *channel = static_cast<Drive*>(self)->Channel;
      *device = static_cast<Drive*>(self)->Device;
      return Status::Success;
    };
  }

  uint32_t Channel;
  uint32_t Device;
};

using Names = BootTest;

TEST_F(Names, AConnectorIsFoundInEitherModeOfItsController) {
  const auto ide = [](uint8_t device, uint8_t function, uint16_t unit) {
    return sim::DevicePath::Pci(device, function).Then(uefi::AtapiPathNode{.Lun = unit});
  };
  const auto ahci = [](uint8_t device, uint8_t function) {
    return sim::DevicePath::Pci(device, function).Then(uefi::SataPathNode{.Port = 9});
  };
  const struct {
    sim::DevicePath Path;
    Drive Info;
    AsciiView Name;
  } cases[] = {
      {ide(31, 2, 0), {0, 1}, "SATA3_2"}, {ide(31, 2, 1), {1, 0}, "SATA3_1"}, {ide(31, 5, 0), {1, 0}, "SATA3_5"},
      {ahci(31, 2), {4, 0}, "SATA3_4"},   {ahci(17, 4), {0, 0}, "ESATA1"},    {ahci(3, 0), {0, 0}, "none"},
  };
  for (const auto& row : cases) {
    Handle disk = sim::AddDisk({.Path = row.Path});
    Must(InstallProtocol(disk, row.Info));
    EXPECT_EQ(GetSataPortName(disk).value_or("none"), row.Name);
  }
}

TEST_F(Names, OptionsShowTheirDriveBeforeTheFirstScreen) {
  static constexpr uefi::ComponentName2 Model{
      {.GetControllerName = [](auto*, Handle, Handle, const char*, const char16_t** name) {
        *name = u"ST500DM002  ";
        return Status::Success;
      }}};
  Handle driver = nullptr;
  Must(InstallProtocol(driver, Model));
  void* opened = nullptr;
  Must(gBS->OpenProtocol(disk_, &uefi::BlockIo::Id, &opened, driver, disk_, uefi::OpenAttribute::ByDriver));
  const Drive onPort2{2, 0};
  Must(InstallProtocol(disk_, onPort2));
  setup_.Scenario += "drives.lockable = no\n";  // It knows only its port.
  const Handle nameless = sim::AddPartition(sim::AddDisk(sim::UsbStick()), 1, 0xCAFE);
  sim::AddFileSystem(nameless, u"STICK");

  AddOption(1);
  AddOption(2, sim::DevicePath{}.Then(uefi::HardDrivePathNode{.PartitionNumber = 9}));
  AddOption(3, sim::DevicePath{}.ThenNodes(Must(DevicePathView::OfHandle(nameless)).LastNode().Bytes));
  AddOption(4, sim::SataDisk(2).Path);
  Must(StartDriver());
  Must(LoadBootOptions());
  BeforeInteractiveUi();
  BeforeInteractiveUi();
  const auto name = [](uint16_t number) { return GetBootOptionDisplayName(*FindBootOption(number)); };
  EXPECT_EQ(name(1), u"Option 1 (SATA3_2: ST500DM002)");
  EXPECT_EQ(name(2), u"Option 2 (Drive not present)");
  EXPECT_EQ(name(3), u"Option 3 (USB 0)");
  // A whole disk's path names its drive as well.
  EXPECT_EQ(name(4), u"Option 4 (SATA3_2: ST500DM002)");
  EXPECT_EQ(FindBootOption(1)->Description, u"Option 1");
}

// Names every disk alike, as the drivers of six sticks of one make do.
struct OneModel : uefi::ComponentName2 {
  OneModel()
      : uefi::ComponentName2{{.GetControllerName = [](auto*, Handle, Handle, const char*, const char16_t** name) {
          *name = u"QEMU HARDDISK ";
          return Status::Success;
        }}} {}

  void Drive(Handle disk) {
    void* opened = nullptr;
    Must(gBS->OpenProtocol(disk, &uefi::BlockIo::Id, &opened, agent, disk, uefi::OpenAttribute::ByDriver));
  }

  Handle agent = nullptr;
};

// Two SATA disks, two USB sticks and a stick behind a hub, all of one model; one stick and the hub's have a plain FAT
// file system without partitions. Each option's drive is named on the road that tries it first, before any screen.
TEST_F(Names, DrivesOfOneModelAreToldApartOnEveryRoad) {
  OneModel model;
  Must(InstallProtocol(model.agent, static_cast<const uefi::ComponentName2&>(model)));
  const auto sataDisk = [&](uint16_t port) {
    const Handle disk = sim::AddDisk(sim::SataDisk(port));
    sim::MakeAtaDrive(disk, "QEMU HARDDISK", "QM" + std::to_string(port));
    model.Drive(disk);
    const Handle partition = sim::AddPartition(disk, 1, 0xBEEF + port);
    sim::AddFileSystem(partition, u"OTHER").Put(u"\\EFI\\BOOT\\BOOTX64.EFI", Bytes{'M', 'Z'});
    return sim::DevicePath{}.ThenNodes(Must(DevicePathView::OfHandle(partition)).LastNode().Bytes);
  };

  const auto plainStick = [&](const sim::DiskSpec& spec) {
    const Handle stick = sim::AddDisk(spec);
    model.Drive(stick);
    sim::AddFileSystem(stick, u"STICK").Put(u"\\EFI\\BOOT\\BOOTX64.EFI", Bytes{'M', 'Z'});
    return sim::DevicePath{}.ThenNodes(Must(DevicePathView::OfHandle(stick)).NodeBytes());
  };
  const Handle stick = sim::AddDisk(sim::UsbStick(1));
  model.Drive(stick);
  const Handle onStick = sim::AddPartition(stick, 1, 0xCAFE);
  sim::AddFileSystem(onStick, u"STICK");
  auto behindHub = sim::UsbStick(4);
  behindHub.Path = behindHub.Path.Then(uefi::UsbPathNode{.ParentPort = 2});

  AddOption(1, sataDisk(0).ThenFile(u"\\missing.efi"));
  AddOption(2, sataDisk(3));
  AddOption(3, sim::DevicePath{}.ThenNodes(Must(DevicePathView::OfHandle(onStick)).LastNode().Bytes));
  AddOption(4, plainStick(sim::UsbStick(3)).ThenFile(u"\\EFI\\BOOT\\BOOTX64.EFI"));
  AddOption(5, plainStick(behindHub));
  SetOrder({1, 2, 3, 4, 5});
  RunPost();
  const struct {
    uint16_t Number;
    const char* Told;
  } rows[] = {
      {1, "Option 1 (SATA3_0: QEMU HARDDISK) could not be started."},
      {2, "Option 2 (SATA3_3: QEMU HARDDISK) could not be started."},
      {3, "Option 3 (USB 1: QEMU HARDDISK) could not be started."},
      {4, "Option 4 (USB 3: QEMU HARDDISK) could not be started."},
      {5, "Option 5 (USB 4.2: QEMU HARDDISK) could not be started."},
  };
  for (const auto& row : rows) EXPECT_THAT(sim::BoardLog(), testing::HasSubstr(std::string{"text: "} + row.Told));
}

TEST_F(Names, TheLastKnownNodeDescribesALegacyDevice) {
  Must(StartDriver());
  std::array<uefi::HddInfo, uefi::HddInfo::Channels> channels{};
  channels[1].Drives[1][76 * 2] = 0x04;
  const auto pci = sim::DevicePath::Pci(1, 0);
  const auto secondarySlave = pci.Then(uefi::AtapiPathNode{.Secondary = 1, .Slave = 1});
  const struct {
    sim::DevicePath Path;
    size_t BbsIndex;
    StringView Text;
  } cases[] = {
      {secondarySlave, 4, u"SATA 3"},
      {secondarySlave, 3, u"Secondary Slave"},
      {secondarySlave, 20, u"Secondary Slave"},
      {pci.Then(uefi::UsbPathNode{.ParentPort = 5}).ThenNodes(Bytes{3, 2, 8, 0, 2, 0, 1, 0}), 0, u"SCSI 2 LUN 1"},
      {pci.Then(uefi::MacAddressPathNode{.Address = {0, 0x1B, 0x21, 0xA, 0xB, 0xFF}}), 0, u"Mac: 001B210A0BFF"},
      {pci.Then(uefi::UsbClassPathNode{.Class = 8}), 0, u"USB 8h - Mass Storage Device"},
      {pci.ThenNodes(Bytes{3, 2, 6, 0, 2, 0}), 0, u""},
      {pci, 0, u""},
  };
  for (const auto& row : cases) {
    const DevicePathView path = Must(DevicePathView::Validate(row.Path.AllBytes()));
    EXPECT_EQ(GetDevicePathDescription(path, row.BbsIndex, channels).ValueOr({}), row.Text);
  }
}

}  // namespace
}  // namespace tavrel
