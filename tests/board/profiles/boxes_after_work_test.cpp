// Every box that tells how work ended that the user waited for (a save that went to the drivers and the store, a
// profile written to a stick or read from one, a change that a page could not make) takes only the keys pressed once
// it is drawn. Whatever was typed while the work ran was meant for nothing on the screen. A box that the user's own
// key opens takes the keys typed ahead of it.
#include <random>

#include "base/protocol.h"
#include "board/guardel/guardel.h"
#include "board/profiles/profile_file.h"
#include "core/variables/cache.h"
#include "protocols/board_variables.h"
#include "protocols/guardel.h"
#include "protocols/user_profiles.h"
#include "sim/storage/disk.h"
#include "sim/storage/file_system.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using sim::Enter;

constexpr VariableName SlotName{u"NRV_USER_DEF_NAME01", BoardVendorVariableGuid};
constexpr VariableName SlotData{u"NRV_USER_DEF01", BoardVendorVariableGuid};

// Keys that would answer or move any box, and some that nothing takes.
const sim::Key Answers[] = {Enter, ScanCode::Escape};
const sim::Key EarlyKeys[] = {Enter, ScanCode::Escape, ScanCode::Left, ScanCode::Right, u' ', u'y', u'\t'};

// Types the keys at the firmware's first allocation once it has taken every key so far: in the work that the last of
// them began. Keys typed together before the firmware looks would reach it only as one.
void TypeDuringTheWork(std::vector<sim::Key> keys, bool& typed) {
  sim::gAllocations.DuringNth(1, [keys, &typed] {
    if (sim::QueuedKeyCount() != 0) return TypeDuringTheWork(keys, typed);
    for (const sim::Key key : keys) sim::QueueKey(key);
    typed = true;
  });
}

std::string Described(std::span<const sim::Key> keys) {
  std::string text;
  for (const sim::Key key : keys) {
    text += key.Stroke.Char != 0 ? std::to_string(key.Stroke.Char)
                                 : "scan " + std::to_string(std::to_underlying(key.Stroke.Scan));
    text += "; ";
  }
  return text;
}

class BoxesAfterWork : public SetupTest {
 protected:
  static SetupVariable& Working() { return *reinterpret_cast<SetupVariable*>(gVariableCache[0].data()); }

  void OpenProfiles() {
    OpenSetup();
    GoTo(u"Tools", {u"User Profiles"});
  }
  void OpenStick(StringView row) {
    Open(row);
    Press({Enter, Enter});
  }
  static Bytes Profile(uint8_t ratio) {
    const ScopedValue changed{Working().CpuRatio, ratio};
    return ToBytes(Must(BuildProfileFile(*LocateProtocol<BoardInfoProtocol>(), "Summer", Must(PackUserDefault()))));
  }

  sim::FileSystem& stick_ = sim::AddFileSystem(sim::AddPartition(sim::AddDisk(sim::UsbStick()), 1, 0xCAFE), u"STICK");
};

TEST_F(BoxesAfterWork, KeysTypedDuringTheWorkNeverAnswerTheBoxThatTellsItsEnd) {
  struct Row {
    const char* Box;
    std::function<void()> Begin;  // Up to the key that starts the work, which is not yet pressed.
    sim::Key Starts;
    StringView Shown;
    bool AfterWork = true;  // Whether the box follows work, or only the key.
  };
  const Row rows[] = {
      {"a save that the store refused",
       [this] {
         OpenSetup();
         GoTo(u"Advanced", {u"CPU Configuration"});
         Choose(u"Multithreading", u"Disabled");
         Press(ScanCode::F10);
         Press(ScanCode::Left);
         sim::gVariableWrites.FailFromNth(1);
       },
       Enter, u"could not be saved"},
      {"user defaults that the store refused",
       [this] {
         OpenSetup();
         GoTo(u"Exit");
         Open(u"Save as User Defaults");
         Press(ScanCode::Left);
         sim::gVariableWrites.FailFromNth(1);
       },
       Enter, u"could not be saved"},
      {"a name that the stick does not have",
       [this] {
         OpenProfiles();
         OpenStick(u"Load from a File");
         Type(u"none");
       },
       Enter, u"The file or folder cannot be opened."},
      {"a profile written to a stick",
       [this] {
         OpenProfiles();
         OpenStick(u"Save to a File");
         Type(u"mine");
         Press(Enter);
       },
       Enter, u"Profile saved."},
      {"a profile that a stick would not take",
       [this] {
         OpenProfiles();
         OpenStick(u"Save to a File");
         Type(u"mine");
         Press(Enter);
         sim::gFileWrites.FailNth(1);  // The folder's mark is written: what fails is the profile.
       },
       Enter, u"Failed to save, please try again."},
      {"a profile read from a stick",
       [this] {
         OpenProfiles();
         stick_.Put(u"\\mine.BIN", Profile(47));
         OpenStick(u"Load from a File");
         Press(Enter);
         Press(ScanCode::Left);
       },
       Enter, u"Profile successfuly restored."},
      {"the question whether to restore a profile read from a stick",
       [this] {
         OpenProfiles();
         stick_.Put(u"\\mine.BIN", Profile(47));
         OpenStick(u"Load from a File");
       },
       Enter, u"Restore the profile and update"},
      {"a damaged profile on a stick",
       [this] {
         OpenProfiles();
         Bytes damaged = Profile(47);
         damaged[1000] ^= 1;
         stick_.Put(u"\\mine.BIN", damaged);
         OpenStick(u"Load from a File");
       },
       Enter, u"File Corrupted"},
      {"a profile restored from its slot",
       [this] {
         OpenProfiles();
         ProfileName name{};
         SetFieldText(name, u"Winter");
         sim::PutVariable(SlotName, BytesOf(name));
         sim::PutVariable(SlotData, Must(PackUserDefault()));
         Focus(u"Load from a File");
         Press({ScanCode::Up, ScanCode::Up});
       },
       Enter, u"[ Winter ] has been restored."},
      {"a change that the page could not make",
       [this] {
         Must(StartDriver());
         InstallGuardelProtocol();
         sim::Start([] { std::ignore = LocateProtocol<GuardelProtocol>()->ShowPage(nullptr); });
         sim::Settle();
         Press({Enter, u'\t'});
       },
       Enter, u"could not be changed"},
      {"the help, which only a key opens", [this] { OpenSetup(); }, ScanCode::F1, u"Go to Bottom of Screen", false},
  };
  const sim::FileTree emptyStick = stick_.Files;
  for (const Row& row : rows) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << row.Box << ", seed " << seed);
      std::mt19937 random{seed};
      // The first answers any box, and a box that takes keys typed before it is drawn would take that one.
      std::vector<sim::Key> early{Answers[random() % std::size(Answers)]};
      for (size_t count = random() % 4; count > 0; --count) early.push_back(EarlyKeys[random() % std::size(EarlyKeys)]);
      SCOPED_TRACE("typed during the work: " + Described(early));
      stick_.Files = emptyStick;
      Boot([&] {
        row.Begin();
        ASSERT_FALSE(ScreenShows(row.Shown));
        bool typed = false;
        sim::QueueKey(row.Starts);
        TypeDuringTheWork(early, typed);
        sim::Settle();
        sim::gAllocations.DuringNth(0, {});
        ASSERT_TRUE(typed);
        sim::gVariableWrites.StopFailing();
        sim::gFileWrites.StopFailing();
        if (!row.AfterWork) {
          EXPECT_FALSE(ScreenShows(row.Shown)) << "a key typed ahead of a box that a key opens is for that box";
          return;
        }
        EXPECT_TRUE(ScreenShows(row.Shown)) << "a key typed during the work answered the box unseen";
        // Once it is drawn, keys that do not answer it leave it there, and the first that does closes it.
        for (int typed = std::uniform_int_distribution<int>{0, 3}(random); typed > 0; --typed) {
          Press(random() % 2 == 0 ? ScanCode::Left : ScanCode::Right);
        }
        EXPECT_TRUE(ScreenShows(row.Shown));
        Press(random() % 2 == 0 ? Enter : sim::Key{ScanCode::Escape});
        EXPECT_FALSE(ScreenShows(row.Shown)) << "the box took no key once drawn";
      });
    }
  }
}

}  // namespace
}  // namespace tavrel
