#include "base/format.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "post/boot/boot_options.h"
#include "post/favorites/favorites.h"
#include "post/favorites/slot_record.h"
#include "tests/support/boot_test.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

// Setup lists each of them on its Boot page, above the favourites.
constexpr uint16_t OptionCount = 60;

Bytes ArgumentsOf(uint16_t number) {
  const std::u16string text = Must(Format(u"-u %d", number)).CString();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.c_str());
  return {bytes, bytes + (text.size() + 1) * sizeof(char16_t)};
}

// One loader, started by 60 options that differ only in what they pass it, as an operating system's tool makes them.
class FavoriteArguments : public SetupTest, public BootTest {
 protected:
  FavoriteArguments() {
    sim::FileSystemOf(partition_)->Put(u"\\loader.efi", MakeLoader());
    for (uint16_t number = 1; number <= OptionCount; ++number) {
      AddOption(number, Loader(), Active, ArgumentsOf(number));
    }
    SetOrder({1});
  }

  sim::DevicePath Loader() const { return Partition().ThenFile(u"\\loader.efi"); }

  void Start() {
    PowerOn();
    sim::RunFor(15s);
  }
};

TEST_F(FavoriteArguments, TheSlotStartsTheOptionThatWasPutInIt) {
  StoreBootPicker();
  Boot([&] {
    SetTimeout(5);
    OpenSetup();
    GoTo(u"Boot", {u"Boot Favorites"});
    Open(u"1. ---");
    for (int page = 0; page < 20; ++page) Press(ScanCode::PageDown);
    Press({sim::Enter, sim::Enter});
    EXPECT_TRUE(ScreenShows(u"1. Boot Device 1 · Option 60"));
    const auto stored = Must(ReadBootFavorite(0));
    EXPECT_TRUE(stored.HasArguments);
    const Bytes device{stored.Device.begin(), stored.Device.end()};
    const sim::DevicePath loader = Loader();
    EXPECT_EQ(device, Joined({Bytes{loader.AllBytes().begin(), loader.AllBytes().end()}, ArgumentsOf(OptionCount)}));
  });
  Boot([&] {
    Start();
    EXPECT_TRUE(ScreenShows(u"Boot Device 1"));
    Press(sim::Enter);
    ASSERT_FALSE(started_.empty());
    EXPECT_EQ(started_.front(), OptionCount);
  });

  // Without its option the slot starts nothing else, and the page of favourites says that it is gone.
  Must(DeleteVariable(OptionVariable{OptionKind::Boot, OptionCount}.Identity()));
  Boot([&] {
    Start();
    ASSERT_FALSE(started_.empty());
    EXPECT_EQ(started_.front(), 1);
  });
  SetTimeout(5);
  OpenSetup();
  GoTo(u"Boot", {u"Boot Favorites"});
  EXPECT_TRUE(ScreenShows(u"1. --- (Boot Device 1: not present)"));
}

// The board's table has a byte for a device's place, but every option that the board keeps can be a favourite: these
// two are the 301st and 302nd in the store.
TEST_F(FavoriteArguments, AnOptionBeyondThe256thCanBeAFavoriteAndStarts) {
  constexpr uint16_t Far = 0x0400;
  constexpr uint16_t Farthest = 0xFFF0;
  for (uint16_t number = OptionCount + 1; number <= 299; ++number)
    AddOption(number, Loader(), Active, ArgumentsOf(number));
  for (const uint16_t number : {Far, Farthest}) AddOption(number, Loader(), Active, ArgumentsOf(number));
  StoreBootPicker([&] {
    BootFavoriteSlotRecord record{.Kind = BootDeviceKind::UefiFile, .Name = {u'F', u'a', u'r'}, .HasArguments = true};
    record.Device = Must(Buffer::CopyOf(Joined({Loader().AllBytes(), ArgumentsOf(Far)})));
    Must(WriteBootFavorite(1, record));
  });
  Boot([&] {
    SetTimeout(5);
    OpenSetup();
    // The page lists every option above the favourites, more than a walk from its top reaches.
    GoTo(u"Boot");
    Press(ScanCode::End);
    for (int step = 0; step < 20 && !FocusedPrompt().contains(u"Boot Favorites"); ++step) Press(ScanCode::Up);
    Press(sim::Enter);
    EXPECT_TRUE(ScreenShows(u"2. Far · Option 1024"));
    Open(u"1. ---");
    for (int page = 0; page < 100; ++page) Press(ScanCode::PageDown);
    Press({sim::Enter, sim::Enter});
    EXPECT_TRUE(ScreenShows(u"1. Boot Device 1 · Option 65520"));
  });
  const std::pair<std::vector<sim::Key>, uint16_t> picks[] = {{{}, Farthest}, {{ScanCode::Right}, Far}};
  for (const auto& pick : picks) {
    Boot([&] {
      Start();
      EXPECT_TRUE(ScreenShows(u"Boot Device 1"));
      EXPECT_TRUE(ScreenShows(u"Far"));
      for (const sim::Key& key : pick.first) Press(key);
      Press(sim::Enter);
      ASSERT_FALSE(started_.empty());
      EXPECT_EQ(started_.front(), pick.second);
    });
  }
}

// A slot stored with the path alone, as slots were before, still stands for the first option with that path.
TEST_F(FavoriteArguments, ASlotStoredWithoutArgumentsIsStillRead) {
  Must(StartDriver());
  Must(LoadBootOptions());
  BootFavoriteSlotRecord record{.Kind = BootDeviceKind::UefiFile, .Name = {u'O', u'l', u'd'}};
  record.Device = Must(Buffer::CopyOf(Loader().AllBytes()));
  Must(WriteBootFavorite(0, record));
  record.HasArguments = true;
  Must(record.Device.AppendAll(ArgumentsOf(50)));
  Must(WriteBootFavorite(1, record));
  BootFavoritesProtocol table{};
  FillBootFavoriteTable(table);
  EXPECT_EQ(table.Slots[0].Candidate, 0);
  EXPECT_TRUE(table.Slots[0].IsFilled());
  EXPECT_EQ(table.Slots[1].Candidate, 49);
}

}  // namespace
}  // namespace tavrel
