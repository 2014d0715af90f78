#include "base/protocol.h"
#include "tests/support/services_test.h"
#include "uefi/hii_config_routing.h"

namespace tavrel {
namespace {

using Hii = ServicesTest;
using uefi::HiiNotifyType;
using uefi::HiiPackageType;

constexpr Guid ListName = "0E1F6E0C-5B0A-4C57-9D3E-6A1B2C3D4E5F"_guid;

std::vector<HiiNotifyType> gHeard;

Status Hear(HiiPackageType, const Guid*, const uefi::HiiPackageHeader*, HiiHandle, HiiNotifyType type) {
  gHeard.push_back(type);
  return Status::Success;
}

TEST_F(Hii, AnUpdateReplacesOnlyItsOwnTypesAndIsAnnounced) {
  using enum HiiNotifyType;
  auto* database = LocateProtocol<uefi::HiiDatabase>();
  Handle registration = nullptr;
  for (const HiiNotifyType type : {NewPack, AddPack, RemovePack}) {
    Must(database->RegisterPackageNotify(database, HiiPackageType::Forms, nullptr, Hear, type, &registration));
  }
  const Bytes strings = sim::StringPackage{"en-US", {u"English", std::nullopt, u"Third"}}.Encode();
  const Bytes newForms = sim::MakePackage(HiiPackageType::Forms, Bytes{2, 2});
  const HiiHandle handle =
      Must(sim::AddPackageList(ListName, {strings, sim::MakePackage(HiiPackageType::Forms, Bytes{1})}));

  const Bytes update = sim::MakePackageList(ListName, {newForms});
  Must(database->UpdatePackageList(database, handle,
                                   reinterpret_cast<const uefi::HiiPackageListHeader*>(update.data())));
  const Buffer exported = Must(
      FetchSized([&](size_t* size, void* data) { return database->ExportPackageLists(database, handle, size, data); }));
  EXPECT_EQ(ToBytes(exported), sim::MakePackageList(ListName, {newForms, strings}));
  EXPECT_THAT(gHeard, testing::ElementsAre(NewPack, RemovePack, AddPack));
}

TEST_F(Hii, BlocksAndConfigurationsConvertBothWays) {
  auto* routing = LocateProtocol<uefi::HiiConfigRouting>();
  const std::u16string header = u"GUID=00&NAME=0041&PATH=7fff0400";
  const std::u16string request = header + u"&OFFSET=1&WIDTH=0002&OFFSET=3&WIDTH=1";
  const Bytes block{0x00, 0x34, 0xAB, 0x07};
  const char16_t* progress = nullptr;
  char16_t* text = nullptr;
  EXPECT_EQ(routing->BlockToConfig(routing, request.c_str(), block.data(), 3, &text, &progress), Status::DeviceError);
  EXPECT_EQ(StringView{progress}, u"&OFFSET=3&WIDTH=1");
  Must(routing->BlockToConfig(routing, request.c_str(), block.data(), block.size(), &text, &progress));
  const Owned<char16_t> owner{text};
  EXPECT_EQ(text, header + u"&OFFSET=1&WIDTH=0002&VALUE=ab34&OFFSET=3&WIDTH=1&VALUE=07");

  Bytes copy(block.size());
  size_t size = 2;
  EXPECT_EQ(routing->ConfigToBlock(routing, text, copy.data(), &size, &progress), Status::BufferTooSmall);
  Must(routing->ConfigToBlock(routing, text, copy.data(), &size, &progress));
  EXPECT_EQ(copy, block);
  EXPECT_EQ(size, block.size() - 1);
  EXPECT_EQ(routing->RouteConfig(routing, text, &progress), Status::NotFound);
}

}  // namespace
}  // namespace tavrel
