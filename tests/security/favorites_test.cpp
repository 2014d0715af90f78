#include "post/favorites/favorites.h"

#include "base/protocol.h"
#include "post/boot/boot_options.h"
#include "post/favorites/candidates.h"
#include "post/favorites/picker.h"
#include "protocols/board_variables.h"
#include "sim/buffers.h"
#include "sim/images.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

constexpr Point FirstTile{200, 350};
constexpr Point LeftArrow{59, 363};
constexpr Point RightArrow{965, 363};

Bytes StoredSlot(const char16_t* name) { return sim::VariableValue({name, BoardVendorVariableGuid}); }

// Six disks for the legacy BIOS, with the serial numbers S1 to S6 and the same BBS indexes. The first holds Linux too.
class Favorites : public SetupTest {
 protected:
  Favorites() {
    setup_.Scenario += "boot.legacy_bios = yes\n";
    for (uint16_t port = 0; port < 6; ++port) {
      const Handle disk = sim::AddDisk(sim::SataDisk(port));
      sim::MakeAtaDrive(disk, "Disk " + std::to_string(port + 1), "S" + std::to_string(port + 1));
      if (port != 0) continue;
      sim::AddFileSystem(sim::AddPartition(disk, 1, 0xCAFE), u"SYSTEM")
          .Put(u"\\EFI\\linux\\vmlinuz.efi", sim::MakeOperatingSystem());
    }
  }

  static void PutSlot(size_t slot, StringView name, AsciiView serialNumber, bool isDefault = false) {
    std::array<char, 32> device{};
    SetFieldText(device, serialNumber);
    BootFavoriteSlotRecord record{BootDeviceKind::LegacyAta, isDefault, {}, Must(Buffer::CopyOf(BytesOf(device)))};
    SetFieldText(record.Name, name);
    Must(WriteBootFavorite(slot, record));
  }

  // Five favourites, the last one the default, and one whose disk is gone.
  void SetUpPicker(Toggle countdown) {
    Boot([&] {
      Must(StartDriver());
      SetupVariable setup = StoredSetup();
      setup.BootPicker = Toggle::Enabled;
      setup.BootPickerCountdown = countdown;
      sim::PutVariable(SetupVariableName, BytesOf(setup));
      sim::PutVariable(GlobalVariable(u"Timeout"), BytesOf(uint16_t{0}));
      PutSlot(0, u"Work", "S1");
      PutSlot(1, u"Gone", "S9");
      PutSlot(2, u"Games", "S2");
      PutSlot(4, u"Backup", "S3");
      PutSlot(5, u"Rescue", "S4");
      PutSlot(7, u"Studio", "S5", true);
    });
  }

  static void EraseName() {
    Press(ScanCode::End);
    for (int count = 0; count < 16; ++count) Press(sim::Key{uefi::CharBackspace});
  }
};

TEST_F(Favorites, AreMadeRenamedAndDeletedInSetup) {
  PutSlot(2, u"Gone", "S9", true);
  OpenSetup();
  GoTo(u"Boot", {u"Boot Favorites"});
  Open(u"1. ---");
  Press({sim::Enter, sim::Enter});
  EXPECT_TRUE(ScreenShows(u"1. Boot Device 1 · Linux"));
  // The option's path, and then what it passes to its program: flag 0x02 says that this follows.
  const ByteSpan path = gBootOptions[0].Path.Bytes();
  const ByteSpan arguments = gBootOptions[0].OptionalData;
  Bytes expected = Joined({Bytes{1, 3, 2, 0}, BytesOf(BootFavoriteName{u"Boot Device 1"}), path, arguments, Bytes(37)});
  EXPECT_EQ(StoredSlot(u"NrvOP00"), expected);

  // Linux is no longer on offer.
  Open(u"2. ---");
  Press({ScanCode::Down, sim::Enter});
  EraseName();
  Type(u"Sixteen letters!?");
  Press(sim::Enter);
  EXPECT_TRUE(ScreenShows(u"2. Sixteen letters! · SATA3_1"));
  EXPECT_EQ(StoredSlot(u"NrvOP01").size(), 137u);

  Open(u"2. Sixteen");
  Press(sim::Enter);
  EXPECT_FALSE(Must(ReadBootFavorite(2)).IsDefault);
  const Bytes asDefault = StoredSlot(u"NrvOP01");
  EXPECT_EQ(asDefault[2], 1);
  Open(u"2. Sixteen");
  Press({ScanCode::PageDown, sim::Enter, sim::Enter});
  EXPECT_EQ(StoredSlot(u"NrvOP01"), asDefault);
  Open(u"2. Sixteen");
  Press({ScanCode::PageDown, sim::Enter, ScanCode::End, sim::Key{uefi::CharBackspace}, sim::Enter});
  EXPECT_TRUE(ScreenShows(u"2. Sixteen letters · "));
  EXPECT_TRUE(Must(ReadBootFavorite(1)).IsDefault);

  // Neither a cancel nor a write that fails leaves anything behind.
  Open(u"4. ---");
  Press({sim::Enter, ScanCode::Escape});
  Open(u"4. ---");
  sim::gVariableWrites.FailNth(1);
  Press({sim::Enter, sim::Enter});
  EXPECT_TRUE(ScreenShows(u"EFI_"));
  Press(sim::Enter);
  EXPECT_TRUE(ScreenShows(u"4. ---"));

  Open(u"1. Boot Device");
  Press({ScanCode::Down, sim::Enter});
  EXPECT_TRUE(ScreenShows(u"1. ---"));
  EXPECT_EQ(ReadBootFavorite(0).Error(), Status::NotFound);
}

// The proposal is in the language of the moment; the name that the user keeps is the user's, in every language.
TEST_F(Favorites, ANewSlotIsOfferedANameInTheChosenLanguage) {
  const auto setLanguage = [](std::string code) {
    sim::PutVariable(GlobalVariable(u"PlatformLang"), sim::BytesWithTerminator(code));
  };
  Boot([&] {
    setLanguage("de-DE");
    OpenSetup();
    GoTo(u"Booten", {u"Boot-Favoriten"});
    Open(u"1. ---");
    Press({sim::Enter, sim::Enter});
    EXPECT_TRUE(ScreenShows(u"1. Bootgerät 1 · Linux"));
  });
  EXPECT_EQ(FieldText(Must(ReadBootFavorite(0)).Name), u"Bootgerät 1");
  setLanguage("en-US");
  OpenSetup();
  GoTo(u"Boot", {u"Boot Favorites"});
  EXPECT_TRUE(ScreenShows(u"1. Bootgerät 1 · Linux"));
}

TEST_F(Favorites, ThePickerCountsDownToTheDefault) {
  SetUpPicker(Toggle::Enabled);
  PowerOn();
  EXPECT_TRUE(LooksLike("favorites/picker"));
  sim::RunFor(3s);
  EXPECT_TRUE(ScreenShows(u"after 2 seconds"));
  sim::RunFor(1s);
  EXPECT_TRUE(ScreenShows(u"after 1 second."));
  EXPECT_THAT(sim::BoardLog(), Not(HasSubstr("legacy boot")));
  // That fails, and the road goes on to Linux.
  EXPECT_EQ(sim::RunFor(2s), sim::State::Booted);
  EXPECT_THAT(sim::BoardLog(), HasSubstr("legacy boot tries 5 1 2 3 4 6."));
  EXPECT_EQ(FieldText(Must(ReadBootFavorite(1)).Name), u"Gone");
}

TEST_F(Favorites, ThePickerWaitsForWhoeverTouchesIt) {
  SetUpPicker(Toggle::Enabled);
  const struct {
    sim::Action Touch;
    sim::Action Finish;
    const char* Tried;
  } cases[] = {
      {[] { Press({ScanCode::Right, ScanCode::Left}); }, [] { Press(sim::Enter); }, "tries 4 "},
      {[] { Press({ScanCode::Home, ScanCode::Left}); }, [] { Press(sim::Enter); }, "tries 1 "},
      {[] { Press(ScanCode::Home); }, [] { Press(ScanCode::Escape); }, "tries 5 "},
      {[] { MoveTo(FirstTile); }, [] { Press(sim::Enter); }, "tries 2 "},
      {[] { MoveTo(FirstTile), Click(LeftArrow); }, [] { Click(FirstTile); }, "tries 1 "},
      {[] { Press(ScanCode::Home), Click(RightArrow); }, [] { Press(sim::Enter); }, "tries 2 "},
  };
  for (const auto& row : cases) {
    Boot([&] {
      PowerOn();
      row.Touch();
      sim::RunFor(7s);
      EXPECT_THAT(sim::BoardLog(), Not(HasSubstr("legacy boot")));
      row.Finish();
      EXPECT_THAT(sim::BoardLog(), HasSubstr(row.Tried));
    });
  }
}

TEST_F(Favorites, WithoutACountdownThePickerStays) {
  SetUpPicker(Toggle::Disabled);
  PowerOn();
  sim::RunFor(7s);
  EXPECT_TRUE(ScreenShows(u"Studio"));
  EXPECT_FALSE(ScreenShows(u"continue to boot"));
}

TEST_F(Favorites, ThePickerTakesTheDefaultWhenItRunsShortOfMemory) {
  Must(StartDriver());
  const std::array favorites{BootFavoriteSlotEntry{.Candidate = 0, .Name = {u'A'}},
                             BootFavoriteSlotEntry{.Candidate = 1, .Name = {u'B'}}};
  // Memory runs out for good at some point of the picker. Each try decodes the background anew, so the points are
  // some allocations apart.
  for (size_t n = 1;; n += 8) {
    SCOPED_TRACE("from allocation " + std::to_string(n) + " on");
    size_t chosen = favorites.size();
    sim::gAllocations.FailFromNth(n);
    sim::Run([&] { chosen = RunBootPickerPopup(favorites, 1, 1); });
    sim::gAllocations.StopFailing();
    EXPECT_EQ(chosen, 1u);
    if (!sim::gAllocations.HasStruck() || HasFailure()) break;
  }
}

// The board's table has a byte for a device's place; what it cannot hold is kept beside it.
TEST_F(Favorites, ADeviceBeyondTheFirst256IsInTheTableAllTheSame) {
  Must(StartDriver());
  Must(LoadBootOptions());
  PutSlot(0, u"Last", "S1");
  PutSlot(1, u"Far", "S2");
  for (int count = 0; count < 254; ++count) Must(gBootOptions.Insert(0, {}));
  BootFavoritesProtocol table{};
  const FilledSlots filled = FillBootFavoriteTable(table);
  EXPECT_EQ(table.Slots[0].Candidate, 255);
  EXPECT_TRUE(table.Slots[1].IsFilled());
  EXPECT_EQ(table.Slots[1].Candidate, 0);
  EXPECT_EQ(filled.Candidates, (decltype(filled.Candidates){255, 256}));
}

}  // namespace
}  // namespace tavrel
