#include "base/option_variables.h"
#include "core/post_state.h"
#include "post/favorites/slot_record.h"
#include "sim/buffers.h"
#include "sim/hii/font.h"
#include "tests/support/boot_test.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

constexpr StringView PickerTitle = u"Please select the boot drive.";

// Option 1 starts and is left by the user, option 2 has no file, option 3 starts as option 1 does.
class BootNext : public SetupTest, public BootTest {
 protected:
  BootNext() {
    AddOption(1);
    AddOption(2, Partition().ThenFile(u"\\missing.efi"));
    AddOption(3);
    SetOrder({1});
  }

  static void SetBootNext(uint16_t number) { sim::PutVariable(BootNextVariable, BytesOf(number)); }

  // The picker, without a countdown, with one favourite: option 1.
  void EnablePicker() {
    StoreBootPicker([&] {
      BootFavoriteSlotRecord record{.Kind = BootDeviceKind::UefiFile, .Name = {u'W', u'o', u'r', u'k'}};
      record.Device = Must(Buffer::CopyOf(Partition().ThenFile(u"\\0001.efi").AllBytes()));
      Must(WriteBootFavorite(0, record));
    });
  }

  sim::State Start() {
    PowerOn();
    return sim::RunFor(15s);
  }
};

TEST_F(BootNext, NamingNoOptionIsToldOnThePostScreen) {
  // Only 2 bytes hold an option number; option 3 is there, and is not what 4 bytes beginning with it ask for.
  const struct {
    Bytes Stored;
    const char* Told;
  } rows[] = {
      {ToBytes(BytesOf(uint16_t{0x0ABC})), "text: The one-time boot option Boot0ABC does not exist."},
      {{3}, "text: The one-time boot option does not exist: BootNext holds no option number."},
      {{3, 0, 0, 0}, "text: The one-time boot option does not exist: BootNext holds no option number."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Stored.size());
    Boot([&] {
      sim::PutVariable(BootNextVariable, row.Stored);
      Start();
      EXPECT_THAT(sim::BoardLog(), testing::HasSubstr(row.Told));
      EXPECT_FALSE(ReadBootNextRequest());
      // The start goes on as if it had not been asked for.
      ASSERT_FALSE(started_.empty());
      EXPECT_EQ(started_.front(), 1);
    });
  }
}

// A count of one is said as one, in whatever language the notice is written.
TEST_F(BootNext, TheNoticeCountsItsLastSecondAsOne) {
  std::u16string cyrillic;
  for (char16_t letter = u'\u0400'; letter <= u'\u04FF'; ++letter) cyrillic += letter;
  const std::pair<const char*, StringView> rows[] = {
      {"en-US", u"Booting goes on in 1 second, or"},
      {"de-DE", u"Der Start geht in 1 Sekunde weiter;"},
      {"es-ES", u"El arranque sigue en 1 segundo;"},
      {"ru-RU", u"Загрузка продолжится через 1 секунду;"},
  };
  for (const auto& [language, told] : rows) {
    SCOPED_TRACE(language);
    Boot([&] {
      sim::PutVariable(GlobalVariable(u"PlatformLang"), sim::BytesWithTerminator(std::string{language}));
      sim::AddGlyphs(cyrillic, u"");
      SetBootNext(0x0ABC);
      PowerOn();
      sim::RunUntil([&] { return ConsoleShows(told) || !started_.empty(); });
      EXPECT_TRUE(ConsoleShows(told));
    });
  }
}

// The notice offers F2 and DEL, and setup then comes before anything is started.
TEST_F(BootNext, SetupAskedForDuringTheNoticeComesFirst) {
  for (const auto key : {ScanCode::F2, ScanCode::Delete}) {
    Boot([&] {
      SetBootNext(0x0ABC);
      PowerOn();
      ASSERT_THAT(sim::BoardLog(), testing::HasSubstr("Boot0ABC does not exist."));
      Press(key);
      EXPECT_EQ(gPostStatus, PostStatus::SetupRunning);
      EXPECT_TRUE(started_.empty());
    });
  }
}

TEST_F(BootNext, ThePickerStandsAsideOnlyForOneThatStarts) {
  EnablePicker();
  const struct {
    uint16_t Next;
    bool Picker;
    // What starts before the picker waits, or the road goes on without it.
    Numbers Started;
  } rows[] = {
      {0x0ABC, true, {}},
      {2, true, {}},
      {3, false, {3, 1, 3}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Next);
    Boot([&] {
      SetBootNext(row.Next);
      Start();
      EXPECT_EQ(ScreenShows(PickerTitle), row.Picker);
      EXPECT_EQ(started_, row.Started);
      if (!row.Picker) return;
      Press(sim::Enter);
      ASSERT_FALSE(started_.empty());
      EXPECT_EQ(started_.front(), 1);
    });
  }
}

}  // namespace
}  // namespace tavrel
