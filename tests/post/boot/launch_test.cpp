#include "base/event.h"
#include "base/protocol.h"
#include "core/post_state.h"
#include "post/boot/boot_targets.h"
#include "protocols/drive_security.h"
#include "protocols/post_signals.h"
#include "tests/support/boot_test.h"
#include "uefi/usb_io.h"

namespace tavrel {
namespace {

class Launch : public BootTest {
 protected:
  void Load() {
    Must(StartDriver());
    Must(LoadBootOptions());
  }
};

std::string gSteps;

TEST_F(Launch, TellsEverybodyInTurnAndPutsEverythingBack) {
  static constexpr DriveSecurityProtocol Drive{.Freeze = [](DriveSecurityProtocol*) {
    gSteps += "freeze ";
    return Status::Success;
  }};
  Must(InstallProtocol(disk_, Drive));
  const auto ready = Must(Event::InGroup(uefi::ReadyToBootEventGroup, [](EventHandle, void*) { gSteps += "ready "; }));
  const auto before =
      Must(Event::OnProtocol(BeforeUefiBootNotifyGuid, [](EventHandle, void*) { gSteps += "before "; }));
  const Bytes arguments{1, 2, 3};
  AddOption(7, Partition().ThenFile(u"\\0007.efi"), Active, arguments);
  SetProgram(7, sim::MakeApplication([](Handle) {
               gSteps += "start";
               EXPECT_EQ(gPostStatus, PostStatus::Booting);
               EXPECT_FALSE(gST->ConOut->Mode->CursorVisible);
               SignalProtocolEvent(BootConsoleGuid);
               EXPECT_TRUE(gST->ConOut->Mode->CursorVisible);
               return Status::DeviceError;
             }));
  Load();
  const sim::LeakCheck leaks;

  EXPECT_EQ(BootOptionByNumber(7), Status::DeviceError);
  EXPECT_EQ(gSteps, "ready freeze before start");
  EXPECT_EQ(sim::StartedImages().back().LoadOptions, arguments);
  EXPECT_EQ(TimesReported(PostCode::BootOptionFailed), 1u);
  EXPECT_EQ(gPostStatus, PostStatus::TextScreen);
  EXPECT_EQ(sim::FindVariable(GlobalVariable(u"BootCurrent")), nullptr);
}

TEST_F(Launch, LowersThePriorityAndLeavesNothingBehindWhenMemoryRunsOut) {
  AddOption(1);
  Load();
  const size_t images = sim::LoadedImageCount();
  const TplScope raised{Tpl::Callback};
  ForEachFailingAllocation([images] {
    const sim::LeakCheck leaks;
    BootOptionByNumber(1);
    EXPECT_EQ(gPostStatus, PostStatus::TextScreen);
    EXPECT_EQ(sim::FindVariable(GlobalVariable(u"BootCurrent")), nullptr);
    EXPECT_EQ(sim::LoadedImageCount(), images);
  });
  EXPECT_FALSE(started_.empty());
}

// A stick as they are: only its interface has a class.
constexpr uefi::UsbIo Stick{
    .GetDeviceDescriptor =
        [](uefi::UsbIo*, uefi::UsbDeviceDescriptor* device) {
          *device = {.VendorId = 0x1234, .ProductId = 0x5678, .SerialNumberString = 3};
          return Status::Success;
        },
    .GetInterfaceDescriptor =
        [](uefi::UsbIo*, uefi::UsbInterfaceDescriptor* interface) {
          *interface = {.Class = 8, .Subclass = 6, .Protocol = 0x50};
          return Status::Success;
        },
    .GetStringDescriptor =
        [](uefi::UsbIo*, uint16_t, uint8_t, char16_t** text) {
          *text = Must(String::From(u"AB")).Release();
          return Status::Success;
        },
    .GetSupportedLanguages =
        [](uefi::UsbIo*, const uint16_t** languages, uint16_t* size) {
          static constexpr uint16_t English = 0x409;
          *languages = &English;
          *size = sizeof English;
          return Status::Success;
        },
};

sim::DevicePath ByClass(uint16_t vendor, uint8_t deviceClass) {
  return sim::DevicePath{}.Then(uefi::UsbClassPathNode{
      .VendorId = vendor, .ProductId = 0xFFFF, .Class = deviceClass, .Subclass = 0xFF, .Protocol = 0xFF});
}

sim::DevicePath BySerialNumber(StringView serial) {
  uefi::UsbWwidPathNode node{.VendorId = 0x1234, .ProductId = 0x5678};
  node.Header.Length += BytesOfAll(serial).size();
  Buffer bytes = Must(Buffer::CopyOf(BytesOf(node)));
  Must(bytes.AppendAll(BytesOfAll(serial)));
  return sim::DevicePath{}.ThenNodes(bytes);
}

TEST_F(Launch, CompletesShortPaths) {
  Handle stick = sim::AddDisk(sim::UsbStick());
  Must(InstallProtocol(stick, Stick));
  const Handle onStick = sim::AddPartition(stick, 1, 0xCAFE);
  sim::AddFileSystem(onStick, u"STICK").Put(uefi::RemovableMediaBootFile, MakeLoader(Status::Success));
  const sim::DevicePath fullPath{Must(DevicePathView::OfHandle(onStick)).Raw()};
  const uefi::HardDrivePathNode partition =
      *Must(DevicePathView::OfHandle(onStick)).LastNode().As<uefi::HardDrivePathNode>();
  uefi::HardDrivePathNode neighbour = partition;
  ++neighbour.PartitionNumber;

  const std::pair<sim::DevicePath, Status> cases[] = {
      {fullPath, Status::Success},
      {fullPath.ThenFile(u"\\missing.efi"), Status::NotFound},
      {sim::DevicePath{}.Then(partition), Status::Success},
      {sim::DevicePath{}.Then(neighbour), Status::NotFound},
      {sim::DevicePath{}.ThenNodes(Bytes{4, 1, 4, 0}), Status::NotFound},
      {sim::DevicePath{}, Status::NotFound},
      {ByClass(0xFFFF, 8), Status::Success},
      {ByClass(0x1234, 0xFF), Status::Success},
      {ByClass(0xFFFF, 3), Status::NotFound},
      {ByClass(0x4321, 8), Status::NotFound},
      {BySerialNumber(u"AB"), Status::Success},
      {BySerialNumber(u"A"), Status::NotFound},
      {BySerialNumber(u""), Status::NotFound},
  };
  for (uint16_t number = 0; number < std::size(cases); ++number) AddOption(number, cases[number].first);
  Load();
  const size_t images = sim::LoadedImageCount();
  for (uint16_t number = 0; number < std::size(cases); ++number) {
    EXPECT_EQ(BootOptionByNumber(number), cases[number].second) << "case " << number;
  }
  EXPECT_EQ(TimesReported(PostCode::BootOptionNotLoaded), std::size(cases) - started_.size());
  EXPECT_EQ(sim::LoadedImageCount(), images);
}

TEST_F(Launch, SeeksAFileOnEveryVolumeUntilOneSucceeds) {
  for (const uint8_t port : {0, 1, 2}) {
    const Status result = port == 0 ? Status::Aborted : Status::Success;
    sim::AddFileSystem(sim::AddDisk(sim::UsbStick(port)), {u'S', char16_t(u'0' + port)})
        .Put(u"\\shell.efi", MakeLoader(result));
  }
  constexpr Guid Shell = "0F3C6A18-7B52-4E9D-8C41-2A5D9E70B6C3"_guid;
  sim::AddVolume(
      {{Shell, uefi::FirmwareFileType::Application, {{uefi::SectionType::Pe32, MakeLoader(Status::Success)}}}});
  Load();

  EXPECT_EQ(LaunchFileFromFileSystems(u"\\shell.efi"), Status::Success);
  EXPECT_EQ(started_.size(), 2u);
  EXPECT_EQ(LaunchFvFile(Shell), Status::Success);
  EXPECT_EQ(started_.size(), 3u);
  EXPECT_EQ(LaunchFvFile(Guid{}), Status::NotFound);
  EXPECT_EQ(TimesReported(PostCode::BootOptionNotLoaded), 0u);
}

}  // namespace
}  // namespace tavrel
