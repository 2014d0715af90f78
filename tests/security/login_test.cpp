#include "post/security/login.h"

#include <gmock/gmock.h>

#include "base/protocol.h"
#include "core/variables/password_encoding.h"
#include "post/favorites/slot_record.h"
#include "post/security/passwords.h"
#include "post/security/usb_key.h"
#include "protocols/board_status.h"
#include "protocols/post_signals.h"
#include "refboard/form_ids.h"
#include "tests/support/boot_test.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/ifr_builder.h"
#include "tests/support/screen_text.h"
#include "uefi/form_browser2.h"
#include "ui/application/application.h"
#include "ui/post_calls.h"

namespace tavrel {
namespace {

using uefi::ScanCode;

constexpr VariableName Passwords = refboard::Stored::VelmoraTavrelSetup;
constexpr VariableName Backup{u"VelmoraTavrelSetupBackup", Passwords.Vendor};

PasswordVariable::Field Plain(StringView text) { return ReadPadded<PasswordVariable::Field>(BytesOfAll(text)); }

PasswordVariable::Field Encoded(StringView text) {
  return ReadPadded<PasswordVariable::Field>(Must(EncodePasswordCopy(Plain(text))).Bytes());
}

class Login : public BootTest {
 protected:
  Login() { setup_.Scenario += "screen = 1024x768\n"; }

  static void SetPasswords(StringView user, StringView administrator) {
    sim::PutVariable(Passwords, BytesOf(PasswordVariable{Encoded(user), Encoded(administrator)}));
  }
  static void SetCheck(PasswordCheck check) {
    SetupVariable setup{};
    setup.PasswordCheck = check;
    sim::PutVariable(SetupVariableName, BytesOf(setup));
  }

  static bool IsAsking() { return ScreenShows(u"Enter Password"); }
  static sim::State Enter(StringView text) {
    Type(text);
    return Press(sim::Enter);
  }
  void AskForSetup() {
    SetTimeout(3);
    PowerOn();
    Press(ScanCode::Delete);
  }
};

TEST_F(Login, TheEntryDecidesTheLevel) {
  using enum AccessLevel;
  const struct {
    StringView User, Administrator, Entry;
    AccessLevel Level;
  } cases[] = {
      {u"guest", u"Boss1234", u"GUEST", User},
      {u"guest", u"Boss1234", u"boss12345", Administrator},
      {u"same", u"same", u"same", Administrator},
      {u"guest", u"", u"guest", Administrator},
  };
  for (const auto& [user, administrator, entry, level] : cases) {
    SetPasswords(user, administrator);
    Boot([&] {
      AskForSetup();
      ASSERT_TRUE(IsAsking());
      Enter(entry);
      ASSERT_NE(gApplication, nullptr);
      EXPECT_EQ(gSystemAccessLevel, level);
      EXPECT_EQ(sim::VariableValue(refboard::Stored::SystemAccess), Bytes{level == User});
      Press(ScanCode::F9);
      EXPECT_EQ(ScreenShows(u"Load UEFI Defaults?"), level == Administrator);
    });
  }
}

TEST_F(Login, APlainFieldMatchesOnlyInUpperCaseAndAnEmptyOneNever) {
  sim::PutVariable(Passwords, BytesOf(PasswordVariable{Plain(u"guest"), Plain(u"BOSS")}));
  EXPECT_EQ(SystemPasswords{}.Match(u"boss"), AccessLevel::Administrator);
  EXPECT_EQ(SystemPasswords{}.Match(u"guest"), AccessLevel::None);
  SetPasswords(u"", u"boss");
  EXPECT_EQ(SystemPasswords{}.Match(u""), AccessLevel::None);
  EXPECT_EQ(SystemPasswords{}.Match(u"bos"), AccessLevel::None);
  sim::PutVariable(Passwords, Bytes(34, 1));
  EXPECT_FALSE(SystemPasswords{}.HasAny());
}

TEST_F(Login, ThreeMissesOrEscapeStopTheMachine) {
  SetPasswords(u"", u"boss");
  SetCheck(PasswordCheck::EveryBoot);
  AddOption(1);
  const auto expectStop = [&] {
    EXPECT_TRUE(ScreenShows(u"System stop!"));
    EXPECT_EQ(TimesReported(PostCode::InvalidPassword), 1U);
    Press(ScanCode::Escape);
    Enter(u"boss");
    // The stopped machine goes on saying why, whatever is pressed.
    EXPECT_TRUE(ScreenShows(u"System stop!"));
    EXPECT_NE(sim::RunToEnd(), sim::State::Returned);
    EXPECT_THAT(started_, testing::IsEmpty());
  };
  Boot([&] {
    PowerOn();
    for (const StringView miss : {u"", u"wrong"}) {
      Enter(miss);
      EXPECT_TRUE(ScreenShows(u"Press ENTER to retry!"));
      Press(sim::Enter);
    }
    Enter(u"wrong");
    expectStop();
  });
  PowerOn();
  Press(ScanCode::Escape);
  expectStop();
}

TEST_F(Login, WithTheCheckAtEveryBootNoRoadGoesRoundIt) {
  SetPasswords(u"guest", u"boss");
  SetCheck(PasswordCheck::EveryBoot);
  AddOption(1);
  AddHotKey(0, 1, u'q');
  EditSetup([](SetupVariable& setup) { setup.BootPicker = Toggle::Enabled; });
  Must(WriteBootFavorite(
      0, {.Name = {u'A'}, .Device = Must(Buffer::CopyOf(Partition().ThenFile(u"\\0001.efi").AllBytes()))}));
  SetTimeout(3);
  const auto withKey = [&](sim::Key key) {
    return [this, key] { PowerOn(), Press(key), sim::RunFor(std::chrono::seconds{5}); };
  };
  const auto withFlow = [&](BootFlow flow) { return [this, flow] { SetFlow(flow), RunPost(); }; };
  const std::function<void()> roads[] = {
      [&] { RunPost(); },
      withKey(ScanCode::Delete),
      withKey(ScanCode::F11),
      withKey(ScanCode::F6),
      withKey(u'q'),
      [&] { SetFlow(BootFlow::SetupOnly), PowerOn(), Press(ScanCode::Delete); },
      withFlow(BootFlow::FirmwareUi),
      withFlow(BootFlow::Retry),
      withFlow(BootFlow::HandOver),
      [&] { sim::PutVariable(GlobalVariable(u"BootNext"), Bytes{1, 0}), RunPost(); },
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(&road - roads);
    Boot([&] {
      road();
      EXPECT_TRUE(IsAsking());
      EXPECT_EQ(gApplication, nullptr);
      EXPECT_THAT(started_, testing::IsEmpty());
    });
  }
  // BootNext has waited for the password as well. Without it, the picker comes before the attempts.
  Must(DeleteVariable(GlobalVariable(u"BootNext")));
  PowerOn();
  Press(u'q');
  Enter(u"guest");
  EXPECT_THAT(started_, testing::Contains(1));
  sim::RunFor(std::chrono::seconds{5});
  EXPECT_TRUE(ScreenShows(u"Please select the boot drive."));
  EXPECT_EQ(TimesReported(PostCode::PasswordPrompt), 1U);
}

TEST_F(Login, AScreenThatComesBeforeTheCheckLogsNobodyIn) {
  SetPasswords(u"guest", u"");
  SetCheck(PasswordCheck::EveryBoot);
  Must(StartDriver());
  sim::Start([] {
    BeforeInteractiveUi();
    CheckBootPassword(PasswordDemand::BySetting);
  });
  sim::Settle();
  EXPECT_TRUE(IsAsking());
}

// Any driver, and any program started from a stick, can show forms through the form browser.
TEST_F(Login, FormsThatAnotherDriverSendsAreBehindThePasswordToo) {
  using namespace vfr;
  constexpr Guid Vendor = "5B0E8C21-7D43-4F96-A1C8-3E9D27F4B650"_guid;
  const auto send = [](HiiHandle forms) {
    auto* browser = LocateProtocol<uefi::FormBrowser2>();
    return browser->SendForm(browser, &forms, 1, nullptr, 0, nullptr, nullptr);
  };
  const struct {
    StringView User, Administrator;
    std::vector<StringView> Entries;  // None when nobody is asked.
    AccessLevel Level;                // None when the machine stops.
  } cases[] = {
      {u"", u"", {}, AccessLevel::Administrator},
      {u"guest", u"boss", {u"guest"}, AccessLevel::User},
      {u"guest", u"boss", {u"gast", u"boss"}, AccessLevel::Administrator},
      {u"guest", u"", {u"guest"}, AccessLevel::Administrator},
      {u"guest", u"boss", {u"gast", u"bos", u""}, AccessLevel::None},
  };
  for (const auto& row : cases) {
    Boot([&] {
      SetPasswords(row.User, row.Administrator);
      SetCheck(PasswordCheck::SetupOnly);
      Must(StartDriver());
      const FakeFormsDriver driver{FormSet(Vendor, Form(1, Checkbox({.Id = 1})), FakeFormsDriver::FirstString),
                                   {u"Card"}};
      bool returned = false;
      sim::Start([&] { returned = send(driver.Hii()) == Status::Success; });
      sim::Settle();
      EXPECT_EQ(IsAsking(), !row.Entries.empty());
      for (const StringView& entry : row.Entries) {
        if (&entry != &row.Entries.front()) Press(sim::Enter);
        Enter(entry);
      }
      EXPECT_EQ(gSystemAccessLevel, row.Level);
      if (row.Level == AccessLevel::None) {
        EXPECT_TRUE(ScreenShows(u"System stop!"));
        EXPECT_EQ(gApplication, nullptr);
        EXPECT_NE(sim::RunToEnd(), sim::State::Returned);
        return;
      }
      ASSERT_NE(gApplication, nullptr);
      EXPECT_TRUE(ScreenShows(u"Card"));
      Press(ScanCode::Escape);
      Press(sim::Enter);
      EXPECT_TRUE(returned);
      // Nobody is asked twice in a boot.
      sim::Start([&] { send(driver.Hii()); });
      sim::Settle();
      EXPECT_NE(gApplication, nullptr);
      EXPECT_EQ(TimesReported(PostCode::PasswordPrompt), size_t{!row.Entries.empty()});
    });
  }
}

TEST_F(Login, WithoutMembersBeforeTheFirstScreenOnlyTheAdministratorIsAsked) {
  const struct {
    StringView User;
    StringView Administrator;
    std::optional<StringView> Entry;  // None when nobody is asked.
    AccessLevel Level;
  } cases[] = {{u"guest", u"", {}, AccessLevel::Administrator},
               {u"", u"boss", u"", AccessLevel::User},
               {u"", u"boss", u"BOSS", AccessLevel::Administrator},
               {u"guest", u"boss", u"guest", AccessLevel::User}};
  for (const auto& row : cases) {
    Boot([&] {
      SetPasswords(row.User, row.Administrator);
      Must(StartDriver());
      sim::Start(CheckPostPasswordDefault);
      sim::Settle();
      EXPECT_EQ(IsAsking(), row.Entry.has_value());
      if (row.Entry) Enter(*row.Entry);
      EXPECT_EQ(gSystemAccessLevel, row.Level);
    });
  }
  SetPasswords(u"guest", u"boss");
  Must(StartDriver());
  sim::Start(CheckPostPasswordDefault);
  sim::Settle();
  for (const StringView miss : {u"", u"gast"}) Enter(miss), Press(sim::Enter);
  Enter(u"bos");
  EXPECT_TRUE(ScreenShows(u"System stop!"));
  Enter(u"boss");
  EXPECT_NE(sim::RunToEnd(), sim::State::Returned);
  EXPECT_EQ(gSystemAccessLevel, AccessLevel::None);
}

TEST_F(Login, ByDefaultOnlySetupIsGuardedAlsoWhenTheSettingsAreGone) {
  SetPasswords(u"", u"boss");
  AddOption(1);
  Boot([&] {
    RunPost();
    EXPECT_THAT(started_, testing::Contains(1));
    // With nothing left to boot, setup is next.
    EXPECT_TRUE(IsAsking());
  });
  Boot([&] {
    SetTimeout(3);
    PowerOn();
    sim::PutVariable(SetupVariableName, Bytes{0});
    Press(ScanCode::Delete);
    EXPECT_TRUE(IsAsking());
  });
  setup_.Scenario += "supervisor.delete_settings = yes\n";
  AskForSetup();
  EXPECT_TRUE(IsAsking());
}

TEST_F(Login, ClearedPasswordsReturnWhenTheRequestEnds) {
  SetPasswords(u"guest", u"boss");
  const Bytes before = sim::VariableValue(Passwords);
  const std::string usual = setup_.Scenario;
  setup_.Scenario += "supervisor.clear_passwords = yes\n";
  for (int boot = 0; boot < 2; ++boot) {
    Boot([&] {
      AskForSetup();
      EXPECT_NE(gApplication, nullptr);
    });
    EXPECT_EQ(sim::VariableValue(Backup), before);
  }
  setup_.Scenario = usual;
  AskForSetup();
  EXPECT_TRUE(IsAsking());
  EXPECT_EQ(sim::VariableValue(Passwords), before);
  EXPECT_EQ(sim::FindVariable(Backup), nullptr);
}

TEST_F(Login, AFailedWriteNeverLosesThePasswords) {
  SetPasswords(u"guest", u"boss");
  const Bytes before = sim::VariableValue(Passwords);
  ASSERT_EQ(StartDriver(), Status::Success);
  BoardStatusBlock* block = nullptr;
  auto* board = LocateProtocol<BoardStatusProtocol>();
  board->GetStatusBlock(board, const_cast<const BoardStatusBlock**>(&block));
  for (const uint16_t flags : {BoardStatusBlock::ClearPasswords, uint16_t{0}}) {
    block->Flags = flags;
    sim::gVariableWrites.FailNth(1);
    ApplyBoardResetRequests();
    EXPECT_EQ(sim::VariableValue(flags != 0 ? Passwords : Backup), before);
    ApplyBoardResetRequests();
    EXPECT_EQ(SystemPasswords{}.HasAny(), flags == 0);
  }
}

TEST(UsbKeys, ARecordMustNameTheDeviceAndBeginItsSerialNumber) {
  const UsbIdentity stick{0x1234, 0x5678, u"AB"};
  const auto record = [](uint8_t length, const Bytes& text, Bytes before = {}) {
    before.insert(before.end(), {0x34, 0x12, 0x78, 0x56, length, 3});
    before.insert(before.end(), text.begin(), text.end());
    return before;
  };
  const std::pair<Bytes, bool> cases[] = {
      {record(6, {'A', 0, 'B', 0}), true},
      {record(4, {'A', 0}), true},
      {record(4, {'A', 0}, record(2, {})), true},
      {record(4, {'B', 0}), false},
      {record(8, {'A', 0, 'B', 0, 0, 0}), false},
      {record(6, {'A', 0}), false},
      {record(2, {}), false},
      {record(0, {'A', 0}), false},
      {{0x35, 0x12, 0x78, 0x56, 4, 3, 'A', 0}, false},
  };
  for (const auto& [list, listed] : cases)
    EXPECT_EQ(IsListedUsbKey(list, stick), listed) << testing::PrintToString(list);
}

}  // namespace
}  // namespace tavrel
