/*
 * Checks three helpers against simulated firmware: reading sections from firmware volumes,
 * printing debug messages and naming devices. Each test builds the state that the helper will
 * search, be it volumes, a status code service or a tree of device paths, and then reads the
 * outcome. The order of steps matters, since several expectations repeat a call after one more
 * volume, handle or open has been added.
 */
#include "base/debug.h"
#include "base/device_names.h"
#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "sim/firmware_volume.h"
#include "tests/support/services_test.h"
#include "uefi/component_name.h"

namespace tavrel {
namespace {

using FirmwareServices = ServicesTest;

TEST_F(FirmwareServices, ASectionComesFromTheFirstVolumeThatHasIt) {
  constexpr Guid File{1}, Subtype{2};
  const auto freeform = [](Guid subtype, uint8_t data) {
    // The data is the subtype GUID followed by one payload byte. The reader returns only what
    // follows the GUID, so Subtype with 7 reads as {7}.
    sim::FirmwareSection section{uefi::SectionType::FreeformSubtypeGuid, ToBytes(BytesOf(subtype))};
    section.Data.push_back(data);
    return section;
  };
  EXPECT_EQ(ReadFvRawSection(File).Error(), Status::NotFound);
  sim::AddVolumeFile(Guid{9}, Bytes{9});
  // This volume has File but no raw section, so the raw search must go on past it. Its first
  // section holds a single byte, too short for a subtype GUID, and must be passed over.
  sim::AddVolume({{File,
                   uefi::FirmwareFileType::Freeform,
                   {{uefi::SectionType::FreeformSubtypeGuid, {2}}, freeform(Guid{9}, 9), freeform(Subtype, 7)}}});
  sim::AddVolumeFile(File, Bytes{1});
  sim::AddVolumeFile(File, Bytes{2});

  EXPECT_EQ(ToBytes(Must(ReadFvRawSection(File))), Bytes{1});
  // File has a raw section in two places, yet index 1 finds nothing: the index does not run on
  // from one volume to the next.
  EXPECT_EQ(ReadFvRawSection(File, 1).Error(), Status::NotFound);
  EXPECT_EQ(ToBytes(Must(ReadFvSubtypeSection(File, Subtype))), Bytes{7});
}

// Global because the service below is a plain function pointer, and its lambda can capture
// nothing.
std::vector<std::string> gMessages;

TEST_F(FirmwareServices, ADebugMessageThatIsTooLongSaysSo) {
  const uefi::StatusCode service{
      [](uint32_t type, uint32_t value, uint32_t, const Guid*, const uefi::StatusCodeData* data) {
        struct StringRecord {
          uefi::StatusCodeData Header;
          uint32_t Encoding;
          const char* Text;
        };
        EXPECT_EQ(std::tuple(type, value, data->HeaderSize, data->Size), std::tuple(3, 0x0300'0000, 20, 20));
        gMessages.emplace_back(reinterpret_cast<const StringRecord*>(data)->Text);
        return Status::Success;
      }};
  const Handle handle = Must(LocateHandles(uefi::StatusCode::Id))[0];
  Must(gBS->ReinstallProtocolInterface(handle, &uefi::StatusCode::Id, LocateProtocol<uefi::StatusCode>(), &service));
  const std::string endless(3000, 'x');
  DebugPrint(DebugLevel::None, "dropped");
  DebugPrint(DebugLevel::Info, "%r", Status::NotFound);
  // Of the 3000 characters 1978 are kept, and the 29 of the overflow mark follow them.
  DebugPrint(DebugLevel::Error, "%a", AsciiView{endless});
  EXPECT_THAT(gMessages,
              testing::ElementsAre("EFI_NOT_FOUND", endless.substr(0, 1978) + "... DEBUG BUFFER OVERFLOW!!!\n"));
}

TEST_F(FirmwareServices, ADeviceIsNamedByItsOwnDriverOrElseByTheOneThatMadeIt) {
  const auto driver = [](const auto& names) {
    Handle handle = nullptr;
    Must(InstallProtocol(handle, names));
    return handle;
  };
  const auto open = [](Handle device, Handle agent, Handle controller, uint32_t how) {
    void* path = nullptr;
    Must(gBS->OpenProtocol(device, &uefi::DevicePathNode::Id, &path, agent, controller, how));
  };
  // The name tells how it was asked for: "old" for the three-letter language code of the older
  // protocol, otherwise "child" or "own" by whether a child handle was passed.
  constexpr auto languageAsName = [](auto*, Handle, Handle child, const char* language, const char16_t** name) {
    *name = AsciiView{language} == "eng" ? u"old" : child != nullptr ? u"child" : u"own";
    return Status::Success;
  };
  const uefi::ComponentName2 names{{.GetControllerName = languageAsName}};
  const uefi::ComponentName oldNames{{.GetControllerName = languageAsName}};

  const sim::DevicePath controllerPath = sim::DevicePath::Pci(0x1F, 2);
  const sim::DevicePath portPath = controllerPath.Then(uefi::SataPathNode{});
  const Handle controller = sim::AddDevice(controllerPath);
  const Handle disk = sim::AddDevice(portPath.Then(uefi::ScsiPathNode{}));
  EXPECT_EQ(GetDeviceDisplayName(controller), std::nullopt);
  open(controller, driver(oldNames), controller, uefi::OpenAttribute::ByDriver);
  EXPECT_EQ(GetDeviceDisplayName(controller), u"old");

  // The way up ends at a node that has no handle.
  open(controller, driver(names), disk, uefi::OpenAttribute::ByChildController);
  EXPECT_EQ(GetDeviceDisplayName(disk), std::nullopt);
  const Handle port = sim::AddDevice(portPath);
  EXPECT_EQ(GetDeviceDisplayName(disk), u"child");
  // The controller was opened on behalf of the disk, not the port, so the port gets no name from
  // it.
  EXPECT_EQ(GetDeviceDisplayName(port), std::nullopt);

  open(disk, driver(names), disk, uefi::OpenAttribute::ByDriver);
  EXPECT_EQ(GetDeviceDisplayName(disk), u"own");
}

}  // namespace
}  // namespace tavrel
