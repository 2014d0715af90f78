/*
 * Runs the file browser against a simulated USB stick, by keys and by pointer, for loading and
 * saving. The fixture is also the browser's client: it notes the entries of each directory it is
 * told of, writes or reads the chosen file, and returns an answer that a test sets beforehand. The
 * tests then compare the files on the stick with what they held before.
 */
#include "ui/dialogs/file_browser.h"

#include "tests/support/screen_text.h"
#include "tests/ui/dialogs/dialog_test.h"
#include "ui/dialogs/volume_popup.h"

namespace tavrel {
namespace {

using sim::Enter;
using testing::ElementsAre;
using uefi::ScanCode;

constexpr sim::Key Tab{u'\t'};
const Bytes Old{1, 2, 3};
const Bytes New{7};

class Browser : public DialogTest, public FileBrowserClient {
 protected:
  // The names cover what a listing has to sort out: a hidden file, an extension outside the
  // filter, both cases of the extension, and a directory that is itself called z.bin.
  Browser() {
    for (const StringView name :
         {u"\\a.bin", u"\\hidden.bin", u"\\notes.txt", u"\\z.bin\\deep\\c.BIN", u"\\z.bin\\b.bin"}) {
      files_.Put(name, Old);
    }
    files_.Files[u"\\hidden.bin"].Attributes = uefi::FileAttribute::Hidden;
  }

  void Open(FileBrowserMode mode) {
    Show([this, mode] {
      const auto browser = Must(Make<FileBrowser>(*this, FileBrowserOptions{.Mode = mode, .Filter = u"*.BIN"}));
      Must(browser->Initialize());
      Must(RunModal(*browser));
    });
  }
  // The first Enter opens the list of disks, the second takes the first disk, and Tab goes from
  // the files to the name box.
  void OpenAtTheNameBox(FileBrowserMode mode) {
    Open(mode);
    Press({Enter, Enter, Tab});
  }

  void DirectoryChanged(const File&, List<FileEntry>& entries) override {
    listed_.clear();
    for (const FileEntry& entry : entries) listed_.emplace_back(entry.Name.View());
  }
  // Writes before it answers, so a failing answer comes when the new contents are already in the
  // file it was given.
  Status Save(File& file) override {
    ++saves_;
    TRY(file.Write(New));
    return answer_;
  }
  Status Load(File& file) override {
    loaded_ = Must(file.Info()).Name.View();
    return answer_;
  }

  sim::FileSystem& files_ = sim::AddFileSystem(sim::AddPartition(sim::AddDisk(sim::UsbStick()), 2, 0xCAFE), u"STICK");
  std::vector<std::u16string> listed_;
  std::u16string loaded_;
  int saves_ = 0;
  Status answer_ = Status::Success;
};

TEST_F(Browser, WalksDirectoriesAndLoadsTheChosenFile) {
  Open(FileBrowserMode::Load);
  Press({Enter, Enter});
  // The directory stands before the file. The hidden file and the text file are left out, and the
  // root has no entry for a parent.
  EXPECT_THAT(listed_, ElementsAre(u"z.bin", u"a.bin"));
  Press({Enter, ScanCode::Down, Enter});
  EXPECT_THAT(listed_, ElementsAre(u"..", u"c.BIN"));
  // The focus is on the parent entry after a directory opens, so Enter goes back up.
  Press(Enter);
  EXPECT_THAT(listed_, ElementsAre(u"..", u"deep", u"b.bin"));

  answer_ = Status::InvalidParameter;
  // A refused load leaves the browser open on the same file, and one more Enter tries it again.
  EXPECT_EQ(Press({ScanCode::PageDown, Enter}), sim::State::Idle);
  answer_ = Status::Success;
  EXPECT_EQ(Press(Enter), sim::State::Returned);
  EXPECT_EQ(loaded_, u"b.bin");
}

TEST_F(Browser, IsRunByThePointer) {
  // Has to be set before the first Open, which starts the driver; the click positions below belong
  // to this screen size.
  setup_.Scenario = "screen = 1024x768";
  Open(FileBrowserMode::Load);
  Click({500, 155});  // The disk button, and the first disk below it.
  Click({500, 195});
  EXPECT_EQ(Click({200, 270}), sim::State::Returned);
  EXPECT_EQ(loaded_, u"a.bin");
  Open(FileBrowserMode::Load);
  EXPECT_EQ(RightClick({200, 270}), sim::State::Returned);
}

TEST_F(Browser, AddsTheExtensionToATypedName) {
  OpenAtTheNameBox(FileBrowserMode::Save);
  Type(u" profile ");
  // Away from the list, the wheel selects nothing that would replace the name.
  MoveTo({5, 5});
  Wheel(1);
  EXPECT_EQ(Press(Enter), sim::State::Returned);
  // The spaces around the name are gone, and the extension has the spelling of the filter.
  EXPECT_EQ(files_.Get(u"\\profile.BIN"), New);

  OpenAtTheNameBox(FileBrowserMode::Load);
  EXPECT_EQ(Type(u"profile\r"), sim::State::Returned);
  EXPECT_EQ(loaded_, u"profile.BIN");
}

TEST_F(Browser, KeepsTheOldFileUntilTheNewOneIsComplete) {
  const size_t count = files_.Files.size();
  OpenAtTheNameBox(FileBrowserMode::Save);
  // The name becomes a.BIN, which matches the existing a.bin regardless of case, so the browser
  // asks before it replaces the file.
  Type(u"a\r");
  Press(Enter);  // No
  Type(u"z.bin\r");
  Press(Enter);  // It is a directory.
  EXPECT_EQ(saves_, 0);

  answer_ = Status::Aborted;
  // Both saves write and then fail. The first is for a new name; the second needs Left and Enter
  // to agree to the replacement.
  Type(u"fresh\ra\r");
  EXPECT_EQ(Press({ScanCode::Left, Enter}), sim::State::Idle);
  EXPECT_EQ(saves_, 2);
  EXPECT_EQ(files_.Get(u"\\a.bin"), Old);

  answer_ = Status::Success;
  EXPECT_EQ(Press({Enter, ScanCode::Left, Enter}), sim::State::Returned);
  EXPECT_EQ(files_.Get(u"\\a.bin"), New);
  // An unchanged count shows that neither the failed new file nor a temporary one was left behind.
  EXPECT_EQ(files_.Files.size(), count);
}

// The box takes 64 characters, which is no reason to refuse a longer name that the list shows. It is never taken for
// its beginning, and a name typed since the file was highlighted wins.
TEST_F(Browser, TakesAListedFileWhoseNameIsTooLongForTheBox) {
  for (const size_t length : {65, 100, 255}) {
    SCOPED_TRACE(length);
    // The length includes the four characters of the extension, so 65 means 61 letters and is one
    // more than the box takes.
    const std::u16string name = std::u16string(length - 4, u'a') + u".bin";
    files_.Files.erase(u"\\" + std::u16string(length - 5, u'a') + u".bin");
    files_.Put(u"\\" + name, Old);
    for (const bool byButton : {false, true}) {
      loaded_.clear();
      Open(FileBrowserMode::Load);
      Press({Enter, Enter, ScanCode::PageDown});
      // Two Tabs go past the name box to the button, which has to load the highlighted file just
      // as Enter in the list does.
      if (byButton) Press({Tab, Tab});
      EXPECT_EQ(Press(Enter), sim::State::Returned);
      EXPECT_EQ(loaded_, name);
    }
    Open(FileBrowserMode::Load);
    Press({Enter, Enter, ScanCode::PageDown, Tab});
    EXPECT_EQ(Type(u"a\r"), sim::State::Returned);
    EXPECT_EQ(loaded_, u"a.bin");
  }
}

TEST_F(Browser, StaysOpenWithoutADiskOrAName) {
  files_.ReadOnly = true;
  Open(FileBrowserMode::Save);
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"The disk is read-only."));
  EXPECT_EQ(Press({ScanCode::Escape, Tab, u'x', Enter, ScanCode::Escape}), sim::State::Idle);
  EXPECT_EQ(Press({Tab, Tab, Enter}), sim::State::Returned);
  EXPECT_EQ(saves_, 0);
  // The read-only disk is still offered for reading, and the 2 is the partition number given in
  // the fixture.
  EXPECT_TRUE(Must(ListFileSystems(VolumeUse::Reading))[0].Name.View().ends_with(u" (Partition 2)"));

  Open(FileBrowserMode::Load);
  // The medium goes while the browser is already open, so choosing the disk has to cope with its
  // absence.
  files_.MediaPresent = false;
  listed_.clear();
  EXPECT_EQ(Press({Tab, Tab, Tab, Tab, Enter, Enter, ScanCode::Escape}), sim::State::Idle);
  EXPECT_TRUE(listed_.empty());
  EXPECT_EQ(Press(ScanCode::Escape), sim::State::Returned);
}

}  // namespace
}  // namespace tavrel
