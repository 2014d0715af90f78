#include "protocols/drive_info.h"

#include "base/protocol.h"
#include "tests/support/boot_test.h"

namespace tavrel {
namespace {

using DriveInfo = BootTest;

TEST_F(DriveInfo, FindsADriveByItsPortAndDescribesIt) {
  sim::MakeAtaDrive(disk_, "Odd Model", "");
  sim::AddDisk(sim::UsbStick());
  Must(StartDriver());
  DriveInfoProtocol& info = *Must(RequireProtocol<DriveInfoProtocol>());
  Must(info.GetDriveList(&info.Count, &info.Drives));
  ASSERT_EQ(info.Count, 1u);

  DriveRecord* drive = nullptr;
  EXPECT_EQ(info.FindDrive(info.Count, info.Drives, 0, 31, 2, 1, UnusedDrivePosition, &drive), Status::NotFound);
  EXPECT_EQ(info.FindDrive(info.Count, info.Drives, 0, 31, 2, UnusedDrivePosition, 2, &drive), Status::NotFound);
  Must(info.FindDrive(info.Count, info.Drives, 0, 31, 2, 2, UnusedDrivePosition, &drive));
  EXPECT_EQ(drive->HasNoSize, 0u);

  std::string texts;
  for (const auto describe : {info.GetModel, info.GetSerialNumber, info.GetSize, info.GetUdmaMode, info.GetMaximumSpeed,
                              info.GetSmartStatus}) {
    char* text = nullptr;
    Must(describe(drive, &text));
    texts.append(Owned<char>{text}.get()).append(";");
  }
  EXPECT_EQ(texts, "Odd Model;;1.0 GB;Mode 6;6.0 Gb/s;Enabled;");
}

}  // namespace
}  // namespace tavrel
