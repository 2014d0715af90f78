#include <set>

#include "base/byte_sum.h"
#include "base/file.h"
#include "base/protocol.h"
#include "board/profiles/profile_file.h"
#include "core/setup_run.h"
#include "core/variables/cache.h"
#include "protocols/board_variables.h"
#include "protocols/chipset_setup.h"
#include "protocols/password_variable.h"
#include "sim/storage/disk.h"
#include "sim/storage/file_system.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using sim::Enter;
using testing::Each;
using testing::HasSubstr;

constexpr VariableName SlotName{u"NRV_USER_DEF_NAME01", BoardVendorVariableGuid};
constexpr VariableName SlotData{u"NRV_USER_DEF01", BoardVendorVariableGuid};

// Where things are in the packed settings.
constexpr size_t SizeField = 4;
constexpr size_t SetupAt = SizeField;
constexpr size_t PasswordsAt = SetupAt + sizeof(SetupVariable) + SizeField + sizeof(UsbSupport) + SizeField;
constexpr size_t LastBlockAt = PasswordsAt + sizeof(PasswordVariable);
constexpr size_t PackedSize = LastBlockAt + SizeField + sizeof(ChipsetSetup);
constexpr size_t HeaderSize = 85;

class Profiles : public SetupTest {
 protected:
  void OpenPage() {
    OpenSetup();
    GoTo(u"Tools", {u"User Profiles"});
  }

  // Both take the second slot.
  static void BeginSave() {
    Focus(u"Save to a File");
    Press({ScanCode::Up, ScanCode::Up, Enter});
  }
  static void Load() {
    Focus(u"Load from a File");
    Press({ScanCode::Up, ScanCode::Up, Enter});
  }

  static void OpenStick(StringView row) {
    Open(row);
    Press({Enter, Enter});
  }

  static SetupVariable& Working() { return *reinterpret_cast<SetupVariable*>(gVariableCache[0].data()); }
  static MutableByteSpan WorkingPasswords() { return gVariableCache[FixedVariable::Passwords]; }

  static Bytes FileWithRatio(uint8_t ratio) {
    const ScopedValue changed{Working().CpuRatio, ratio};
    return ToBytes(Must(BuildProfileFile(*LocateProtocol<BoardInfoProtocol>(), "Summer", Must(PackUserDefault()))));
  }

  static Bytes WithRightSum(Bytes file) {
    file[57] -= SumOfBytes(file);
    return file;
  }

  sim::FileSystem& stick_ = sim::AddFileSystem(sim::AddPartition(sim::AddDisk(sim::UsbStick()), 1, 0xCAFE), u"STICK");
};

TEST_F(Profiles, ASlotBringsTheSettingsBackAfterARestart) {
  Boot([&] {
    OpenPage();
    Working().CpuRatio = 47;
    BeginSave();
    EXPECT_TRUE(ScreenShows(u"User Default 2"));
    Press(Enter);
    EXPECT_EQ(FocusedPrompt(), u"2. User Default 2");
  });
  EXPECT_EQ(sim::VariableValue(SlotName).size(), 42u);
  EXPECT_EQ(sim::VariableValue(SlotData).size(), PackedSize);

  OpenPage();
  Load();
  EXPECT_TRUE(ScreenShows(u"[ User Default 2 ] has been restored."));
  EXPECT_TRUE(gResetRequired);
  Press(Enter);
  EXPECT_EQ(SaveAndReset(), sim::State::Reset);
  // The preset's callback would have put its own ratio back, had it been allowed to write.
  EXPECT_EQ(StoredSetup().CpuRatio, 47);
  EXPECT_THAT(sim::BoardLog(), HasSubstr("tuning preset 0 applied: EFI_UNSUPPORTED"));
}

TEST_F(Profiles, PasswordsNeitherLeaveNorArrive) {
  OpenPage();
  std::ranges::fill(WorkingPasswords(), 1);
  Bytes packed = ToBytes(Must(PackUserDefault()));
  EXPECT_THAT(ToBytes(ByteSpan{packed}.subspan(PasswordsAt, 32)), Each(0));
  EXPECT_EQ(packed[PasswordsAt + 32], 1);

  std::fill_n(packed.begin() + PasswordsAt, 33, 2);
  Must(RestoreUserDefault(packed));
  EXPECT_THAT(ToBytes(WorkingPasswords().first(32)), Each(1));
  EXPECT_EQ(WorkingPasswords()[32], 2);
}

TEST_F(Profiles, ASlotThatFailsSaysSoAndChangesNothing) {
  OpenPage();
  BeginSave();
  Press(ScanCode::Escape);
  EXPECT_FALSE(ScreenShows(u"could not be saved"));
  BeginSave();
  sim::gVariableWrites.FailNth(1);
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"could not be saved"));
  Press(Enter);
  Load();
  EXPECT_TRUE(ScreenShows(u"This slot is empty."));
  Press(Enter);

  Bytes good = ToBytes(Must(PackUserDefault()));
  good[SetupAt + offsetof(SetupVariable, CpuRatio)] = 47;
  Bytes resized = good;
  --resized[LastBlockAt];
  sim::PutVariable(SlotName, Bytes(42, 'x'));
  for (const Bytes& data : {resized, Bytes{good.begin(), good.end() - 1}, Bytes{1}}) {
    sim::PutVariable(SlotData, data);
    Load();
    EXPECT_TRUE(ScreenShows(u"This profile is damaged"));
    Press(Enter);
    EXPECT_EQ(Working().CpuRatio, 0);
    EXPECT_FALSE(gResetRequired);
  }

  Must(gVariableCache[0].Resize(0x10000));
  EXPECT_EQ(PackUserDefault().Error(), Status::BadBufferSize);
}

TEST_F(Profiles, AFileIsWrittenWholeOrNotAtAll) {
  OpenPage();
  OpenStick(u"Save to a File");
  Type(u"mine");
  Press({Enter, ScanCode::Escape});
  EXPECT_FALSE(stick_.Get(u"\\mine.BIN"));
  sim::gFileWrites.FailNth(2);  // The first marks the folder in the stick's root.
  Press({Enter, Enter});
  EXPECT_TRUE(ScreenShows(u"Failed to save, please try again."));
  Press(Enter);
  EXPECT_FALSE(stick_.Get(u"\\mine.BIN"));

  Press({Enter, Enter});
  EXPECT_TRUE(ScreenShows(u"Profile saved."));
  const Bytes file = stick_.Get(u"\\mine.BIN").value();
  ASSERT_EQ(file.size(), 61'525u);
  EXPECT_EQ(SumOfBytes(file), 0);
  const auto textAt = [&](size_t offset) { return AsciiFromBytes(ByteSpan{file}.subspan(offset)); };
  EXPECT_EQ(textAt(0), LocateProtocol<BoardInfoProtocol>()->BoardName);
  EXPECT_EQ(textAt(32), "P1.20");
  EXPECT_EQ(textAt(40), "1.0.0");
  EXPECT_EQ(file[56], 2);
  EXPECT_EQ(Must(ReadAt<uint16_t>(file, 58)), PackedSize);
  EXPECT_EQ(textAt(64), "User Default");
  EXPECT_TRUE(SameBytes(ByteSpan{file}.subspan(HeaderSize, PackedSize), Must(PackUserDefault())));
}

// A screen captured to the stick while the save asks for the profile's name, or whether to write over an older file,
// leaves the save its files: the profile is saved beside the captures, and nothing else is left on the stick.
TEST_F(Profiles, AScreenCapturedDuringASaveLeavesItWhole) {
  const auto capture = [] {
    Press(ScanCode::F12);
    EXPECT_TRUE(ScreenShows(u"Screen Snapshot Succeed"));
    Press(Enter);
  };
  OpenPage();
  size_t captures = 0;
  for (const uint8_t ratio : {46, 47}) {
    const bool older = ratio == 47;
    SCOPED_TRACE(older ? "over an older file" : "as a new file");
    Working().CpuRatio = ratio;
    OpenStick(u"Save to a File");
    Type(u"mine");
    Press(Enter);
    if (older) {
      ASSERT_TRUE(ScreenShows(u"already exists"));
      capture();
      ++captures;
      AnswerYes();
    }
    ASSERT_TRUE(ScreenShows(u"Enter Profile Name"));
    capture();
    ++captures;
    Press(Enter);
    EXPECT_TRUE(ScreenShows(u"Profile saved."));
    Press(Enter);
    const Bytes file = stick_.Get(u"\\mine.BIN").value_or(Bytes{});
    ASSERT_EQ(file.size(), 61'525u);
    EXPECT_EQ(file[HeaderSize + SetupAt + offsetof(SetupVariable, CpuRatio)], ratio);
    std::vector<std::u16string> others;
    for (const auto& [path, node] : stick_.Files) {
      if (path != u"\\mine.BIN" && !node.IsDirectory()) others.push_back(path);
    }
    EXPECT_TRUE(std::ranges::none_of(others, [](const auto& path) { return path.find(u"TAVREL") != path.npos; }));
    EXPECT_EQ(others.size(), captures) << "one capture for each F12";
  }
}

// Saved over an older file with the power failing anywhere, and then saved again: the board keeps the second profile,
// on clusters of its own, once it has said so.
TEST_F(Profiles, ASaveThatThePowerCutCanBeSavedAgain) {
  stick_.Put(u"\\mine.BIN", Bytes(25, 'm'));
  const sim::FileTree start = stick_.Files;
  const auto saveOver = [&](uint8_t ratio) {
    OpenPage();
    Working().CpuRatio = ratio;
    OpenStick(u"Save to a File");
    Type(u"mine");
    Press(Enter);
    // A cut can leave the profile under its hidden name only, which the save then settles.
    if (ScreenShows(u"already exists")) AnswerYes();
    Press(Enter);
  };
  ForEachPowerCut(
      [&] {
        stick_.Files = start;
        saveOver(46);
      },
      [&] {
        Boot([&] {
          saveOver(47);
          EXPECT_TRUE(ScreenShows(u"Profile saved."));
        });
        const Bytes file = stick_.Get(u"\\mine.BIN").value();
        ASSERT_EQ(file.size(), 61'525u);
        EXPECT_EQ(SumOfBytes(file), 0);
        EXPECT_EQ(file[HeaderSize + SetupAt + offsetof(SetupVariable, CpuRatio)], 47);
        EXPECT_THAT(stick_.FilesOnFreeClusters(), testing::IsEmpty());
      });
}

// A profile saved over an older one in a folder, with the power failing anywhere in the save: at the next start, before
// anything writes, the folder lists it and it loads from the list and by its typed name, as the older copy or the new
// one, and nothing of the save is left behind.
TEST_F(Profiles, AProfileReplacedAtACutIsListedAndLoadsAtTheNextStart) {
  constexpr uint8_t Older = 46;
  constexpr uint8_t Newer = 47;
  Boot([&] {
    OpenPage();
    stick_.Put(u"\\PROF\\mine.BIN", FileWithRatio(Older));
  });
  const sim::FileTree start = stick_.Files;
  constexpr size_t RatioAt = HeaderSize + SetupAt + offsetof(SetupVariable, CpuRatio);
  // What was loaded, as the file under the name then holds it.
  const auto restored = [&](const std::function<void()>& choose) -> uint8_t {
    Boot([&] {
      OpenPage();
      OpenStick(u"Load from a File");
      choose();
      AnswerYes();
      EXPECT_TRUE(ScreenShows(u"Profile successfuly restored."));
      const auto file = stick_.Get(u"\\PROF\\mine.BIN");
      ASSERT_TRUE(file);
      EXPECT_EQ(Working().CpuRatio, file->at(RatioAt));
    });
    const auto file = stick_.Get(u"\\PROF\\mine.BIN");
    return file && file->size() > RatioAt ? file->at(RatioAt) : 0;
  };
  std::set<uint8_t> seen;
  ForEachPowerCut(
      [&] {
        stick_.Files = start;
        OpenPage();
        Working().CpuRatio = Newer;
        OpenStick(u"Save to a File");
        Type(u"\tPROF\\mine");
        Press(Enter);
        AnswerYes();
        Press(Enter);
      },
      [&] {
        const sim::FileTree cut = stick_.Files;
        const uint8_t listed = restored([] {
          Press(Enter);
          EXPECT_TRUE(ScreenShows(u"mine.BIN")) << "listed in its folder";
          Press({ScanCode::Down, Enter});
        });
        stick_.Files = cut;
        const uint8_t typed = restored([] {
          Type(u"\tPROF\\mine");
          Press(Enter);
        });
        EXPECT_EQ(listed, typed);
        EXPECT_TRUE(listed == Older || listed == Newer) << int{listed};
        seen.insert(listed);
        EXPECT_THAT(stick_.FilesOnFreeClusters(), testing::IsEmpty());
        for (const auto& [path, node] : stick_.Files) {
          EXPECT_FALSE(MatchWildcard(u"TAVREL*", std::u16string_view{path}.substr(path.rfind(u'\\') + 1)))
              << "all is settled";
        }
      });
  EXPECT_EQ(seen, (std::set<uint8_t>{Older, Newer}));
}

// Every file that the list shows can be chosen, whatever the length of its name. One that cannot be opened where it
// lies (a long name in a folder) is still listed, and says so.
TEST_F(Profiles, FilesOfTheLongestNamesAreListedAndLoadOrSayWhyNot) {
  OpenPage();
  const Bytes ours = FileWithRatio(47);
  const std::u16string longest = std::u16string(251, u'p') + u".BIN";
  stick_.Put(u"\\" + longest, ours);
  stick_.Put(u"\\PROF\\" + std::u16string(247, u'q') + u".BIN", ours);
  stick_.Put(u"\\PROF\\" + std::u16string(248, u'r') + u".BIN", ours);
  OpenStick(u"Load from a File");
  Press({ScanCode::Down, Enter});
  AnswerYes();
  EXPECT_TRUE(ScreenShows(u"Profile successfuly restored."));
  Press(Enter);
  EXPECT_EQ(Working().CpuRatio, 47);

  OpenStick(u"Load from a File");
  Press({Enter, ScanCode::Down});
  EXPECT_TRUE(ScreenShows(u"Profile Name : Summer"));
  Press(ScanCode::Down);
  EXPECT_TRUE(ScreenShows(u"The file or folder cannot be opened."));
  EXPECT_NE(sim::BoardLog().find("cannot be read: EFI_INVALID_PARAMETER"), std::string::npos);
}

TEST_F(Profiles, OnlyOurFilesAreListedAndOneLoadsAfterAYes) {
  OpenPage();
  Bytes ours = FileWithRatio(47);
  Bytes older = ours;
  --older[35];
  ours.resize(ours.size() + 100);
  stick_.Put(u"\\older.bin", WithRightSum(older));
  stick_.Put(u"\\short.bin", ByteSpan{ours}.first(63));
  stick_.Put(u"\\ours.bin", ours);
  OpenStick(u"Load from a File");
  EXPECT_TRUE(ScreenShows(u"Profile Name : Summer"));
  EXPECT_TRUE(ScreenShows(u"BIOS Ver : P1.20"));
  EXPECT_FALSE(ScreenShows(u"older.bin"));
  EXPECT_FALSE(ScreenShows(u"short.bin"));

  Press({Enter, Enter});
  EXPECT_EQ(Working().CpuRatio, 0);
  Press(Enter);
  AnswerYes();
  EXPECT_TRUE(ScreenShows(u"Profile successfuly restored."));
  Press(Enter);
  EXPECT_EQ(Working().CpuRatio, 47);
  EXPECT_TRUE(ScreenShows(u"Save to a File"));
}

TEST_F(Profiles, ABadFileIsRefusedAlsoByItsTypedName) {
  OpenPage();
  const Bytes good = FileWithRatio(47);
  const auto changedAt = [&](size_t offset) {
    Bytes file = good;
    file[offset] ^= 1;
    return file;
  };
  const auto resized = [&](size_t size) {
    Bytes file = good;
    file.resize(size);
    return file;
  };
  const struct {
    Bytes File;
    StringView Message = u"File Corrupted";
    bool Asks = false;
  } cases[] = {
      {changedAt(1000)},
      {resized(0)},
      {resized(good.size() - 1)},
      {resized(1 << 20)},
      {WithRightSum(changedAt(0)), u"another model"},
      {.File = WithRightSum(changedAt(HeaderSize + LastBlockAt)), .Asks = true},
  };
  OpenStick(u"Load from a File");
  Type(u"bad");
  for (const auto& [file, message, asks] : cases) {
    stick_.Put(u"\\bad.bin", file);
    Press(Enter);
    if (asks) AnswerYes();
    EXPECT_TRUE(ScreenShows(message)) << file.size();
    Press(Enter);
    EXPECT_EQ(Working().CpuRatio, 0);
  }
  EXPECT_FALSE(gResetRequired);
}

}  // namespace
}  // namespace tavrel
