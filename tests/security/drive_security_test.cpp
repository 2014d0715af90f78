#include <gmock/gmock.h>

#include "base/protocol.h"
#include "core/dynamic/security_drives.h"
#include "core/variables/cache.h"
#include "post/boot/launch.h"
#include "refboard/form_ids.h"
#include "tests/support/boot_test.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using Drive = DriveSecurityProtocol;
using testing::ElementsAre;

constexpr StringView LockedBox = u"Please Enter HDD user password";
constexpr StringView Warning = u"WARMING: The HDD is locked.";

Handle AddDrive(uint16_t port, AsciiView model) {
  const Handle disk = sim::AddDisk(sim::SataDisk(port));
  sim::MakeAtaDrive(disk, model, std::to_string(port));
  return disk;
}

uint16_t StatusOf(Handle disk) {
  auto* security = HandleProtocol<Drive>(disk);
  uint16_t status = 0;
  security->GetStatus(security, &status);
  return status & ~Drive::Supported;
}

class DriveSecurity : public SetupTest, public BootTest {
 protected:
  DriveSecurity() { SetTimeout(3); }

  static void Enter(std::initializer_list<StringView> entries) {
    for (const StringView entry : entries) {
      Type(entry);
      Press(sim::Enter);
    }
  }
  // From the POST wait.
  static void OpenDrivePage() {
    Press(ScanCode::Delete);
    GoTo(u"Security", {u"P1:Archive 2000"});
  }

  Handle archive_ = AddDrive(1, "Archive 2000 Plus");
};

TEST_F(DriveSecurity, ALockedDriveIsAskedForAndFrozenBeforeTheBoot) {
  setup_.Scenario += "drives.user_password = OPEN SESAME\n";
  const Handle other = AddDrive(4, "Scratch");
  AddOption(1);
  SetProgram(1, sim::MakeApplication([&](Handle) {
               EXPECT_EQ(StatusOf(archive_), Drive::Enabled | Drive::Frozen);
               started_.push_back(1);
               return Status::Aborted;
             }));
  PowerOn();
  EXPECT_TRUE(ScreenShows(u"P1:Archive 2000") && ScreenShows(LockedBox));
  EXPECT_FALSE(ScreenShows(u"Plus"));
  Enter({u"", u"wrong"});
  EXPECT_TRUE(ScreenShows(u"Press ENTER to retry!"));
  Enter({u"", u"open sesame"});

  EXPECT_TRUE(ScreenShows(u"P4:Scratch") && ScreenShows(LockedBox));
  Enter({u"", u"one", u"", u"two", u"", u"three"});
  EXPECT_TRUE(ScreenShows(Warning));
  EXPECT_FALSE(LocateHandles(DriveSecurityDoneMarker));
  Press(sim::Enter);
  EXPECT_TRUE(LocateHandles(DriveSecurityDoneMarker));
  EXPECT_THAT(sim::VariableValue(refboard::Stored::IDESecDev),
              testing::ElementsAreArray(BytesOf(DriveSecurityVariable{.Count = 2})));

  sim::RunFor(std::chrono::seconds{5});
  EXPECT_THAT(started_, ElementsAre(1));
  EXPECT_EQ(StatusOf(other), Drive::Enabled | Drive::Locked);
  // With nothing else to boot, setup has opened.
  GoTo(u"Security", {u"P1:Archive 2000"});
  EXPECT_TRUE(ScreenShows(u"Frozen Until Reset"));
}

TEST_F(DriveSecurity, PasswordsGoToTheChosenDriveAndNowhereElse) {
  const Handle other = AddDrive(4, "Scratch");
  Boot([&] {
    PowerOn();
    OpenDrivePage();
    Open(u"Set Master Password");
    Enter({u"boss", u"boss"});
    EXPECT_EQ(StatusOf(archive_), 0);
    Open(u"Set User Password");
    Enter({u"mine", u"MINE"});
    EXPECT_EQ(StatusOf(archive_), Drive::Enabled);
    EXPECT_EQ(StatusOf(other), 0);
    EXPECT_FALSE(ScreenShows(u"Not Installed"));

    const DriveSecurityVariable expected{
        .Count = 2, .Supported = 1, .Enabled = 1, .HasUserPassword = 1, .HasMasterPassword = 1};
    EXPECT_TRUE(SameBytes(gVariableCache[FixedVariable::DriveSecurity], BytesOf(expected)));
    Press(ScanCode::F7);
    AnswerYes();
    EXPECT_TRUE(SameBytes(gVariableCache[FixedVariable::DriveSecurity], BytesOf(expected)));
    EXPECT_TRUE(SameBytes(sim::VariableValue(refboard::Stored::IDESecDev), BytesOf(expected)));
  });
  // The master's password does not count during POST. In setup it removes the user's.
  Boot([&] {
    PowerOn();
    Enter({u"", u"boss", u""});
    Press({ScanCode::Escape, sim::Enter});
    OpenDrivePage();
    EXPECT_TRUE(ScreenShows(u"Locked"));
    Open(u"Set Master Password");
    Enter({u"boss"});
    Press(ScanCode::Escape);
    EXPECT_EQ(StatusOf(archive_), 0);
    EXPECT_TRUE(ScreenShows(u"Unlocked") && ScreenShows(u"Not Installed"));
  });
  PowerOn();
  EXPECT_FALSE(ScreenShows(LockedBox));
}

TEST_F(DriveSecurity, RemovingAPasswordTakesTheCurrentOneAndTheDrivesConsent) {
  setup_.Scenario += "drives.user_password = mine\n";
  const auto remove = [] {
    Open(u"Set User Password");
    Enter({u"mine", u"", u""});
  };
  const std::string usual = setup_.Scenario;
  setup_.Scenario += "drives.refuse_changes = yes\n";
  Boot([&] {
    PowerOn();
    Enter({u"", u"mine"});
    OpenDrivePage();
    Open(u"Set User Password");
    Enter({u"yours"});
    EXPECT_TRUE(ScreenShows(u"Invalid Password"));
    Press(sim::Enter);
    remove();
    EXPECT_TRUE(ScreenShows(u"The password could not be set."));
    EXPECT_EQ(StatusOf(archive_), Drive::Enabled);
  });
  setup_.Scenario = usual;
  PowerOn();
  Enter({u"", u"mine"});
  OpenDrivePage();
  remove();
  EXPECT_EQ(StatusOf(archive_), 0);
}

// Drives of another maker's driver: they are not numbered by port, and tell what they are sent.
uint16_t gStatus;
std::vector<std::string> gSent;

Status Note(const char* command, DriveRole role, const uint8_t* password) {
  const std::string text{password, password + sizeof(DrivePassword)};
  gSent.push_back(command + std::to_string(std::to_underlying(role)) + " " + text.substr(0, text.find('\0')));
  return Status::Success;
}

constexpr DriveName Name{.Model = u"A long model name"};
constexpr LockableDrive Record{.NameOnChannel = &Name};
constexpr Drive Named{
    .GetStatus = [](Drive*, uint16_t* status) { return *status = gStatus, Status::Success; },
    .SetPassword = [](Drive*, DriveRole role, const uint8_t* text, uint16_t) { return Note("set", role, text); },
    .Unlock = [](Drive*, DriveRole role, const uint8_t* text) { return Note("unlock", role, text); },
    .DisablePassword = [](Drive*, DriveRole role, const uint8_t* text) { return Note("disable", role, text); },
    .Freeze = [](Drive*) { return Status::Success; },
    .Drive = &Record};

TEST_F(DriveSecurity, TheTableFollowsDrivesThatComeAndGo) {
  setup_.Scenario += "drives.lockable = no\n";
  static Drive nameless = Named, mute = Named;
  nameless.Drive = nullptr;
  mute.GetStatus = [](Drive*, uint16_t*) { return Status::DeviceError; };
  Handle disks[] = {AddDrive(2, ""), AddDrive(3, ""), AddDrive(4, ""), AddDrive(5, "")};
  Must(StartDriver());
  Must(InstallProtocol(disks[0], mute));
  Must(InstallProtocol(disks[1], Named));
  Must(InstallProtocol(disks[2], nameless));
  Must(InstallMarker(DriveSecurityTriggerProtocol));
  Must(UninstallProtocol(disks[0], mute));
  Must(UninstallProtocol(disks[2], nameless));
  Must(InstallProtocol(disks[3], Named));
  Must(InstallMarker(DriveSecurityTriggerProtocol));
  ASSERT_EQ(CountSecurityDrives(), 3U);
  EXPECT_EQ(Must(GetSecurityDriveLabel(1)), u"HDD1");
  EXPECT_EQ(Must(GetSecurityDriveLabel(2)), u"HDD2:A long model");  // As the box at POST calls it.
  EXPECT_EQ(SetDrivePassword(1, DriveRole::User, u"gone"), Status::NotFound);

  SetDrivePassword(0, DriveRole::Master, std::u16string(40, u'a'));
  UnlockDrive(0, DriveRole::Master, u"boss");
  UnlockDrive(0, DriveRole::User, u"mine");
  SetDrivePassword(0, DriveRole::User, u"");
  StopVendorProtocolsBeforeBoot();
  ASSERT_EQ(CountSecurityDrives(), 2U);
  SetDrivePassword(0, DriveRole::User, u"");
  gStatus = Drive::Locked;
  EXPECT_EQ(SetDrivePassword(0, DriveRole::User, u"new"), Status::AccessDenied);
  EXPECT_THAT(gSent, ElementsAre("set1 " + std::string(33, 'A'), "unlock1 BOSS", "disable1 BOSS", "unlock0 MINE",
                                 "disable0 MINE", "disable0 "));

  // After the freeze a prompt would wait here for ever.
  Must(InstallProtocol(archive_, Named));
  Must(InstallMarker(DriveSecurityTriggerProtocol));
  EXPECT_EQ(Must(LocateHandles(DriveSecurityDoneMarker)).size(), 3U);
}

}  // namespace
}  // namespace tavrel
