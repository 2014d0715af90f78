/*
 * Runs the detection of drives behind switched SATA power from setup, from a request left for the
 * next start and by direct call. A detection stores what it finds in a variable and publishes it
 * as a record in the board's ACPI table, so the first fixture reads both places back and compares
 * them. The second fixture leaves the drives out: it serves a table made of chosen bytes through a
 * fake ACPI protocol and checks where the record may be written. Its table is shared through
 * gTable, which has to be filled before publishing.
 */
#include "board/diskolva/diskolva.h"

#include "base/byte_sum.h"
#include "base/protocol.h"
#include "board/diskolva/acpi_record.h"
#include "board/diskolva/sata_power.h"
#include "protocols/board_setup_actions.h"
#include "protocols/chipset_setup.h"
#include "sim/acpi.h"
#include "sim/storage/disk.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"
#include "uefi/acpi.h"
#include "uefi/acpi_support.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using sim::Enter;
using testing::HasSubstr;

// Ports 1, 3 and 4 are switched while port 0 is not, though it has a drive too. The first two
// results must therefore be the drives on 1 and 3.
class Diskolva : public SetupTest {
 protected:
  Diskolva() {
    // Appended, so that what SetupTest has put into the scenario stays.
    setup_.Scenario += "sata.switched_ports = 1, 3, 4\n";
    for (const uint16_t port : {0, 1, 3, 4})
      sim::MakeAtaDrive(sim::AddDisk(sim::SataDisk(port)), "Drive on " + std::to_string(port), "1");
  }

  void OpenPage() {
    OpenSetup();
    GoTo(u"Advanced", {u"Storage Configuration", u"Diskolva"});
  }

  static DiskolvaDrives Stored() { return Must(ReadAt<DiskolvaDrives>(sim::VariableValue(DiskolvaDataName))); }

  // It is the last of the board's table.
  static DiskolvaAcpiRecord Published() {
    const auto tables = sim::AcpiTables(BoardTableSignature);
    EXPECT_EQ(tables.size(), 1u);
    // The bytes of an ACPI table add up to zero modulo 256, so whoever changes the record has to
    // renew the checksum.
    EXPECT_EQ(SumOfBytes(tables.at(0)), 0);
    return Must(ReadAt<DiskolvaAcpiRecord>(ByteSpan{tables[0]}.last(229)));
  }

  static void ExpectTheFirstTwoSwitchedDrives() {
    const DiskolvaDrives drives = Stored();
    // Compares the raw leading bytes and not the fields, so a change to the record's layout fails
    // here as well.
    EXPECT_EQ(ToBytes(BytesOf(drives[0]).first(6)), (Bytes{0, 31, 2, 1, 6, 1}));
    EXPECT_EQ(FieldText(drives[0].PortName), "SATA3_1");
    EXPECT_EQ(FieldText(drives[0].Model), "Drive on 1");
    EXPECT_EQ(FieldText(drives[1].Model), "Drive on 3");
  }

  static void ExpectThemPublished() {
    const DiskolvaAcpiRecord record = Published();
    EXPECT_EQ(record.Active, 1);
    EXPECT_EQ(FieldText(record.LowLevel), "SIO GPIO10=Low");
    // Only shows that the two copies agree. What they should hold is checked by
    // ExpectTheFirstTwoSwitchedDrives.
    EXPECT_TRUE(SameBytes(BytesOf(record.Drives), BytesOf(Stored())));
  }
};

TEST_F(Diskolva, FindsTheSwitchedDrivesFromSetup) {
  Boot([&] {
    OpenPage();
    EXPECT_EQ(Published().Active, 0);
    Open(u"Detect Now");
    sim::RunFor(7s);
    EXPECT_THAT(sim::BoardLog(), HasSubstr("password: EFI_UNSUPPORTED"));
    EXPECT_TRUE(ScreenShows(u"SATA3_3: Drive on 3"));
    EXPECT_TRUE(ReadSataPowerLevel());
    ExpectTheFirstTwoSwitchedDrives();
    ExpectThemPublished();
  });
  // The new start makes no request, yet the record must be there again.
  PowerOn();
  ExpectThemPublished();
}

TEST_F(Diskolva, ServesARequestOnceDuringPost) {
  Boot([&] {
    OpenPage();
    Open(u"Detect at the Next Start");
  });
  PowerOn();
  sim::RunFor(7s);
  ExpectTheFirstTwoSwitchedDrives();
  ExpectThemPublished();
  // The request is gone once it has been served, so a later start does not repeat it.
  EXPECT_EQ(sim::FindVariable(DiskolvaRequestName), nullptr);
}

TEST_F(Diskolva, FindsDrivesThatAppearAndPublishesNoneWhileDisabled) {
  sim::PutVariable(DiskolvaSettingsName, Bytes{0, 0});
  Must(StartDriver());
  SetSataPowerLevel(false);
  Must(DetectDiskolvaDrives(false));
  // The power was off before the call and has to be off again after it, even though drives on
  // switched ports were found.
  EXPECT_FALSE(ReadSataPowerLevel());
  ExpectTheFirstTwoSwitchedDrives();
  // While disabled, detection still stores its drives, but the record stays inactive and without
  // them. Its signal name is filled in all the same.
  EXPECT_EQ(Published().Active, 0);
  EXPECT_EQ(Published().Drives[0].Device, 0);
  EXPECT_EQ(FieldText(Published().Signal), "SATA_PWR_1");

  // Deleted before the failure is armed, so that the failing write is the one made by the
  // detection.
  Must(DeleteVariable(DiskolvaDataName));
  sim::gVariableWrites.FailNth(1);
  EXPECT_EQ(DetectDiskolvaDrives(false), Status::DeviceError);
  sim::PutVariable(ChipsetSetupName, BytesOf(ChipsetSetup{}));
  EXPECT_EQ(DetectDiskolvaDrives(false), Status::Unsupported);
}

TEST_F(Diskolva, ADisabledPortRulesItOut) {
  // 0x20 is bit 5 alone, which is none of the ports that have a drive or a switch here. One
  // disabled port is enough to stop the detection before it stores anything.
  setup_.Scenario += "sata.disabled_ports = 0x20\n";
  OpenPage();
  Open(u"Detect Now");
  EXPECT_TRUE(ScreenShows(u"UEFI is going to reboot"));
  EXPECT_EQ(Press(Enter), sim::State::Idle);
  EXPECT_EQ(sim::FindVariable(DiskolvaDataName), nullptr);
  EXPECT_THAT(sim::BoardLog(), testing::Not(HasSubstr("super-I/O")));
}

TEST_F(Diskolva, TheBoardsPasswordCheckGivesOneTry) {
  Boot([&] {
    OpenSetup();
    EXPECT_EQ(Must(LocateHandles(BoardSetupActionMarker)).size(), 1u);
    GoTo(u"Security");
    Open(u"Administrator Password");
    Type(u"OPEN\rOPEN\r");
    SaveAndReset();
  });
  PowerOn();
  Press(ScanCode::Delete);
  Type(u"OPEN\r");
  GoTo(u"Advanced", {u"Storage Configuration", u"Diskolva"});

  Open(u"Detect at the Next Start");
  Type(u"shut\r");
  EXPECT_TRUE(ScreenShows(u"Invalid Password"));
  Press({Enter, Enter, ScanCode::Escape});
  EXPECT_FALSE(ScreenShows(u"Invalid Password"));
  // Neither the wrong password nor the keys after it may leave a request behind.
  EXPECT_EQ(sim::FindVariable(DiskolvaRequestName), nullptr);
  Press(Enter);
  // The password was set in capitals, and small letters are accepted too.
  Type(u"open\r");
  EXPECT_NE(sim::FindVariable(DiskolvaRequestName), nullptr);
}

Bytes gTable;

class DiskolvaRecord : public ServicesTest {
 protected:
  // Member initializers run before this body, so support_ is complete here although it is declared
  // further down.
  DiskolvaRecord() { Must(InstallOnNewHandle(support_)); }

  static Status PublishAmong(const Bytes& records) {
    const uefi::AcpiTableHeader header{BoardTableSignature, static_cast<uint32_t>(sizeof(header) + records.size())};
    gTable = ToBytes(BytesOf(header));
    gTable.insert(gTable.end(), records.begin(), records.end());
    return PublishDiskolvaAcpiRecord({});
  }

  // The board's table is the second.
  uefi::AcpiSupport support_{
      .GetAcpiTable =
          [](uefi::AcpiSupport*, int64_t index, void** table, uint32_t*, size_t*) {
            if (index > 1) return Status::NotFound;
            // Each call hands out a fresh copy and gives up its ownership through Release.
            Buffer copy = Must(Buffer::CopyOf(gTable));
            // Spoils the signature, so that a search which takes the first table without looking
            // fails.
            if (index == 0) copy[0] = '?';
            *table = copy.Release();
            return Status::Success;
          },
      .SetAcpiTable = [](uefi::AcpiSupport*, const void*, bool, uint32_t, size_t*) { return Status::Success; }};
};

TEST_F(DiskolvaRecord, IsWrittenOnlyWhereItFits) {
  const auto padded = [](Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
  };
  // Bytes 0 and 1 are a record of length 2, bytes 2 to 7 one of length 6, and 20, 229 starts at
  // offset 8 and fills the remaining 229 bytes exactly.
  EXPECT_EQ(PublishAmong(padded({15, 2, 16, 6, 0, 0, 0, 0, 20, 229}, 8 + 229)), Status::Success);
  // In turn: no records, a length of zero that would keep a walk on the spot, a malformed record,
  // a length far past the end, a table one byte short of 229, and a record with room enough but
  // the wrong length.
  for (const Bytes& records : {Bytes{}, Bytes{1, 0}, Bytes{16, 4, 0, 0, 0}, Bytes{16, 255, 255, 255, 255},
                               padded({20, 229}, 228), padded({20, 228}, 300)})
    EXPECT_EQ(PublishAmong(records), Status::NotFound);
}

}  // namespace
}  // namespace tavrel
