#include "base/file.h"

#include "base/volumes.h"
#include "tests/support/services_test.h"

namespace tavrel {
namespace {

using testing::ElementsAre;

const Bytes Old{1, 2, 3, 4, 5};
const Bytes New{9, 8};

class Files : public ServicesTest {
 protected:
  Files() { files_.Put(u"\\dir\\a.bin", Old); }

  File Root() const { return Must(File::OpenVolume(volume_)); }
  std::vector<std::u16string> NamesIn(StringView directory) const {
    std::vector<std::u16string> names;
    for (const auto& entry : Must(Must(Root().Open(directory)).ListDirectory())) names.emplace_back(entry.Name.View());
    return names;
  }

  Handle sata_ = sim::AddDisk(sim::SataDisk());
  Handle volume_ = sim::AddPartition(sata_, 1, 0xCAFE);
  sim::FileSystem& files_ = sim::AddFileSystem(volume_, u"DISK");
};

TEST_F(Files, AreReadWholeUpToALimit) {
  File file = Must(Root().Open(u"dir\\a.bin"));
  EXPECT_EQ(file.ReadAll(4).Error(), Status::BadBufferSize);
  EXPECT_EQ(ToBytes(Must(file.ReadAll(5))), Old);
  EXPECT_EQ(ToBytes(Must(file.ReadAll(5))), Old) << "again from the start";
  EXPECT_EQ(file.ListDirectory().Error(), Status::InvalidParameter);
  EXPECT_EQ(Root().ReadAll(5).Error(), Status::InvalidParameter);
}

TEST_F(Files, AreReplacedCompletelyOrNotAtAll) {
  ForEachFailingAllocation([&] {
    files_.Put(u"\\dir\\a.bin", Old);
    const auto root = File::OpenVolume(volume_);
    if (root && !IsError(WriteWholeFile(*root, u"dir\\a.bin", New))) {
      EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), New);
    } else if (const auto kept = files_.Get(u"\\dir\\a.bin")) {
      EXPECT_EQ(*kept, Old);
    } else {
      EXPECT_EQ(files_.Get(u"\\dir\\TAVREL00.TMP"), New) << "only the renaming failed";
      EXPECT_TRUE(files_.Get(u"\\dir\\TAVREL00.NAM")) << "with the note that names it later";
    }
    files_.Files.erase(u"\\dir\\TAVREL00.TMP");
    files_.Files.erase(u"\\dir\\TAVREL00.NAM");
  });
  // A new file is there whole, or not at all: not even empty.
  ForEachFailingAllocation([&] {
    files_.Files.erase(u"\\dir\\new.bin");
    const auto root = File::OpenVolume(volume_);
    const bool written = root && !IsError(WriteWholeFile(*root, u"dir\\new.bin", New));
    EXPECT_EQ(files_.Get(u"\\dir\\new.bin"), written ? std::optional{New} : std::nullopt);
  });
  files_.Files.erase(u"\\dir\\new.bin");

  // The folder's mark, the contents or the note cannot be written.
  for (const size_t failing : {1, 2, 3}) {
    sim::gFileWrites.FailNth(failing);
    EXPECT_EQ(WriteWholeFile(Root(), u"dir\\a.bin", Old), Status::DeviceError);
    EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), New);
    EXPECT_THAT(NamesIn(u"dir"), ElementsAre(u"a.bin"));
  }

  files_.Capacity = Old.size();
  for (const StringView name : {u"dir\\a.bin", u"dir\\b.bin"}) {
    EXPECT_EQ(WriteWholeFile(Root(), name, Old), Status::VolumeFull);
  }
  EXPECT_EQ(WriteWholeFile(Root(), u"dir", New), Status::AccessDenied);
  EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), New);
  EXPECT_THAT(NamesIn(u"dir"), ElementsAre(u"a.bin"));
}

// Wherever the power fails in a replacement, and then wherever it fails in the next one in that folder, which settles
// what the first has left: the name holds the old or the new contents and nothing else, and once a replacement is
// through, the older file is still there or replaced, and nothing but its file is added to the folder.
TEST_F(Files, OutlastAPowerCutAtAnyStep) {
  // A user's files that only look like those of a replacement.
  files_.Put(u"\\dir\\TAVREL00.TMP", Old);
  files_.Put(u"\\dir\\tavrel01.nam", Old);
  const sim::FileTree start = files_.Files;
  const auto expectOldOrNew = [&](bool older, bool settled) {
    const auto named = files_.Get(u"\\dir\\a.bin");
    const bool absentAllowed = !older || !settled;
    EXPECT_TRUE(named == New || (older && named == Old) || (absentAllowed && !named));
  };
  for (const bool older : {true, false}) {
    SCOPED_TRACE(older ? "over an older file" : "as a new file");
    ForEachPowerCut(
        [&] {
          files_.Files = start;
          if (!older) files_.Files.erase(u"\\dir\\a.bin");
          sim::Run([&] { Must(WriteWholeFile(Root(), u"dir\\a.bin", New)); });
        },
        [&] {
          expectOldOrNew(older, false);
          const sim::FileTree cut = files_.Files;
          ForEachPowerCut(
              [&] {
                files_.Files = cut;
                sim::Run([&] { Must(WriteWholeFile(Root(), u"dir\\b.bin", Old)); });
              },
              [&] { expectOldOrNew(older, false); });
          expectOldOrNew(older, true);
          EXPECT_EQ(files_.Get(u"\\dir\\b.bin"), Old);
          std::vector<std::u16string> expected{u"TAVREL00.TMP", u"tavrel01.nam", u"b.bin"};
          if (files_.Get(u"\\dir\\a.bin")) expected.emplace_back(u"a.bin");
          EXPECT_THAT(NamesIn(u"dir"), testing::UnorderedElementsAreArray(expected));
          EXPECT_EQ(files_.Get(u"\\dir\\TAVREL00.TMP"), Old);
          EXPECT_THAT(files_.FilesOnFreeClusters(), testing::IsEmpty());
        });
  }
}

// FAT, cut while it deletes the older file, can leave that file's entry under its name on clusters that are already
// free. The next replacement of the same name must finish from the whole new copy, and leave no file on free clusters
// for a later write to take.
TEST_F(Files, AreReplacedAgainAfterADeleteThatThePowerCut) {
  const sim::FileTree start = files_.Files;
  const Bytes third{7, 7, 7};
  ForEachPowerCut(
      [&] {
        files_.Files = start;
        sim::Run([&] { Must(WriteWholeFile(Root(), u"dir\\a.bin", New)); });
      },
      [&] {
        Must(WriteWholeFile(Root(), u"dir\\a.bin", third));
        Must(WriteWholeFile(Root(), u"b.bin", Old));
        EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), third);
        EXPECT_THAT(files_.FilesOnFreeClusters(), testing::IsEmpty());
        EXPECT_THAT(NamesIn(u"dir"), ElementsAre(u"a.bin"));
        files_.Files.erase(u"\\b.bin");
      });
}

// The clusters that a cut delete left free under the old name must not go to a file written elsewhere before the
// name is settled: settling deletes that entry, and would free that file's clusters with it. The older file was itself
// written by a replacement, as a saved profile is, so that free clusters lie in front of it for a mark to take.
TEST_F(Files, AWriteAnywhereAfterACutDeleteDamagesNoOtherFile) {
  files_.Put(u"\\other\\keep.bin", Old);
  Must(WriteWholeFile(Root(), u"dir\\a.bin", Old));
  const sim::FileTree start = files_.Files;
  const Bytes capture(3 * 4096, 0x42);
  const Bytes third{7, 7, 7};
  const std::function<Status()> writes[] = {
      [&] { return WriteWholeFile(Root(), u"capture.bmp", capture); },
      [&] { return WriteWholeFile(Root(), u"other\\capture.bmp", capture); },
      [&] { return WriteWholeFile(Must(Root().Open(u"other")), u"capture.bmp", capture); },
      [&] {
        const File folder = TRY(Root().CreateDirectory(u"new"));
        return WriteWholeFile(folder, u"capture.bmp", capture);
      },
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(&write - writes);
    ForEachPowerCut(
        [&] {
          files_.Files = start;
          sim::Run([&] { Must(WriteWholeFile(Root(), u"dir\\a.bin", New)); });
        },
        [&] {
          Must(write());
          Must(WriteWholeFile(Root(), u"dir\\a.bin", third));
          EXPECT_THAT(files_.FilesOnFreeClusters(), testing::IsEmpty());
          for (const auto* path : {u"\\capture.bmp", u"\\other\\capture.bmp", u"\\new\\capture.bmp"}) {
            if (const auto written = files_.Get(path)) EXPECT_EQ(*written, capture);
          }
          EXPECT_EQ(files_.Get(u"\\other\\keep.bin"), Old);
          EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), third);
          EXPECT_THAT(NamesIn(u"dir"), ElementsAre(u"a.bin"));
          for (const auto& entry : Must(Root().ListDirectory())) {
            EXPECT_FALSE(MatchWildcard(u"TAVREL*", entry.Name)) << "no mark stays behind";
          }
        });
  }
}

// A replacement cut after the older file was given up leaves the only copy under its temporary name. A settling that
// fails on the way, short of memory, must keep it and its note for the next one.
TEST_F(Files, KeepTheOnlyCopyWhenSettlingFails) {
  const sim::FileTree start = files_.Files;
  sim::FileTree cut;
  ForEachPowerCut(
      [&] {
        files_.Files = start;
        sim::Run([&] { Must(WriteWholeFile(Root(), u"dir\\a.bin", New)); });
      },
      [&] {
        if (!files_.Get(u"\\dir\\a.bin")) cut = files_.Files;
      });
  ASSERT_FALSE(cut.empty());
  ForEachFailingAllocation([&] {
    files_.Files = cut;
    if (const auto root = File::OpenVolume(volume_)) std::ignore = WriteWholeFile(*root, u"dir\\b.bin", Old);
    sim::gAllocations.StopFailing();
    Must(WriteWholeFile(Root(), u"dir\\c.bin", Old));
    EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), New);
  });
}

// A set over two older files and beside a new one, in which a later file of a name takes the place of the first.
// Until it is committed, and after any failure before that, every older file stays as it was and nothing new is left;
// a commit that fails midway names what it has replaced.
TEST_F(Files, OfASetAreReplacedOnlyOnceAllAreWhole) {
  files_.Put(u"\\dir\\c.bin", Old);
  const sim::FileTree start = files_.Files;
  const Bytes other{6, 6};
  using Contents = std::map<std::u16string, Bytes>;
  const auto contents = [&](bool hidden) {
    Contents files;
    for (const auto& [path, node] : files_.Files) {
      if (!node.IsDirectory() && (hidden || (node.Attributes & uefi::FileAttribute::Hidden) == 0)) {
        files[path] = node.Contents;
      }
    }
    return files;
  };
  files_.Files = start;
  const Contents atTheStart = contents(true);
  const File folder = Must(Root().Open(u"dir"));
  // The files are given their contents in turn, and the set is dropped when the one at `failing` cannot be.
  const auto replace = [&](size_t failing, List<String>& replaced) -> Status {
    FileReplacements set{folder};
    for (const auto& [name, bytes] : {std::pair{u"a.bin", New}, {u"b.bin", New}, {u"a.bin", other}, {u"c.bin", New}}) {
      File& file = *TRY(set.Add(name));
      if (failing-- == 0) return Status::Aborted;
      TRY(file.Write(bytes));
      EXPECT_EQ(contents(false), atTheStart) << "before the commit";
    }
    return set.Commit(replaced);
  };
  for (size_t failing = 0; failing < 4; ++failing) {
    SCOPED_TRACE(failing);
    List<String> replaced;
    EXPECT_EQ(replace(failing, replaced), Status::Aborted);
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(contents(true), atTheStart);
  }

  List<String> replaced;
  const size_t before = sim::gFileWrites.Count();
  Must(replace(SIZE_MAX, replaced));
  const size_t writes = sim::gFileWrites.Count() - before;
  EXPECT_EQ(contents(true), (Contents{{u"\\dir\\a.bin", other}, {u"\\dir\\b.bin", New}, {u"\\dir\\c.bin", New}}));
  const auto names = [&] {
    std::vector<std::u16string> names;
    for (const String& name : replaced) names.emplace_back(name.View());
    return names;
  };
  EXPECT_THAT(names(), ElementsAre(u"b.bin", u"a.bin", u"c.bin"));

  // The last writes are the notes that the older files of a.bin and c.bin are to be given up, in that order.
  for (const size_t failing : {writes - 1, writes}) {
    SCOPED_TRACE(failing);
    files_.Files = start;
    replaced.Clear();
    sim::gFileWrites.FailNth(failing);
    EXPECT_EQ(replace(SIZE_MAX, replaced), Status::DeviceError);
    const bool both = failing == writes;
    EXPECT_EQ(contents(true),
              (Contents{{u"\\dir\\a.bin", both ? other : Old}, {u"\\dir\\b.bin", New}, {u"\\dir\\c.bin", Old}}));
    using Names = std::vector<std::u16string>;
    EXPECT_EQ(names(), (both ? Names{u"b.bin", u"a.bin"} : Names{u"b.bin"}));
  }
}

// A set may hold files of several folders. What an interrupted replacement left in a folder is settled before the set's
// first file there, and neither that nor a later file in a folder already settled takes the set's own files.
TEST_F(Files, OfASetMayLieInSeveralFolders) {
  constexpr uint64_t Marks = uefi::FileAttribute::Hidden | uefi::FileAttribute::System;
  files_.Put(u"\\other\\b.bin", Old);
  // Never finished: the older file is whole, and what was written goes.
  files_.Put(u"\\other\\TAVREL00.TMP", New);
  files_.Files[u"\\other\\TAVREL00.TMP"].Attributes = Marks;
  const File root = Root();
  List<String> replaced;
  {
    FileReplacements set{root};
    Must(Must(set.Add(u"dir\\a.bin"))->Write(New));
    const File other = Must(set.CreateDirectory(root, u"other"));
    Must(Must(set.Add(other, u"b.bin"))->Write(New));
    EXPECT_FALSE(files_.Files.contains(u"\\other\\TAVREL00.TMP")) << "before its first file";
    const File made = Must(set.CreateDirectory(other, u"new"));
    Must(Must(set.Add(made, u"c.bin"))->Write(New));
    Must(Must(set.Add(u"dir\\d.bin"))->Write(New));
    EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), Old);
    EXPECT_EQ(files_.Get(u"\\other\\b.bin"), Old);
    Must(set.Commit(replaced));
  }
  for (const auto* path : {u"\\dir\\a.bin", u"\\other\\b.bin", u"\\other\\new\\c.bin", u"\\dir\\d.bin"}) {
    EXPECT_EQ(files_.Get(path), New) << Must(Narrow(path)).View();
  }
  std::vector<std::u16string> names;
  for (const String& name : replaced) names.emplace_back(name.View());
  EXPECT_THAT(names, ElementsAre(u"dir\\a.bin", u"other\\b.bin", u"other\\new\\c.bin", u"dir\\d.bin"));
  EXPECT_THAT(NamesIn(u"\\"), testing::UnorderedElementsAre(u"dir", u"other"));
  EXPECT_THAT(NamesIn(u"dir"), testing::UnorderedElementsAre(u"a.bin", u"d.bin"));
  EXPECT_THAT(NamesIn(u"other"), testing::UnorderedElementsAre(u"b.bin", u"new"));

  // Named from the set's folder where they lie below it.
  const File dir = Must(root.Open(u"dir"));
  FileReplacements below{dir};
  Must(below.Add(u"e.bin"));
  Must(below.Add(root, u"other\\f.bin"));
  replaced.Clear();
  Must(below.Commit(replaced));
  names.clear();
  for (const String& name : replaced) names.emplace_back(name.View());
  EXPECT_THAT(names, ElementsAre(u"e.bin", u"\\other\\f.bin"));
}

// The replacement's own files are hidden and carry the system mark, which the new file does not keep.
TEST_F(Files, TakeTheirAttributesOnlyWhenWhole) {
  auto replacement = Must(FileReplacement::Begin(Root(), u"dir\\a.bin", uefi::FileAttribute::Archive));
  Must(replacement.Contents().Write(New));
  constexpr uint64_t Marks = uefi::FileAttribute::Hidden | uefi::FileAttribute::System;
  EXPECT_EQ(files_.Files.at(u"\\dir\\TAVREL00.TMP").Attributes, Marks);
  EXPECT_EQ(files_.Files.at(u"\\dir\\TAVREL00.NAM").Attributes, Marks);
  EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), Old);
  Must(replacement.Commit());
  EXPECT_EQ(files_.Files.at(u"\\dir\\a.bin").Attributes, uefi::FileAttribute::Archive);
  EXPECT_THAT(NamesIn(u"dir"), ElementsAre(u"a.bin"));
}

// Whatever opens or writes the volume while a replacement is under way, as a screen capture in the middle of a save
// does, leaves that replacement's files alone: once it commits, its file is whole under its name, and nothing of any
// replacement is left in the folder or in the root.
TEST_F(Files, OutlastOtherWritesWhileUnderWay) {
  const sim::FileTree start = files_.Files;
  for (const bool older : {true, false}) {
    for (const bool set : {false, true}) {
      SCOPED_TRACE(testing::Message() << (older ? "over an older file" : "as a new file") << (set ? " in a set" : ""));
      files_.Files = start;
      if (!older) files_.Files.erase(u"\\dir\\a.bin");
      const File folder = Must(Root().Open(u"dir"));
      FileReplacements replacements{folder};
      std::optional<FileReplacement> replacement;
      if (set) {
        Must(Must(replacements.Add(u"a.bin"))->Write(New));
      } else {
        replacement.emplace(Must(FileReplacement::Begin(Root(), u"dir\\a.bin")));
        Must(replacement->Contents().Write(New));
      }
      const File root = Must(File::OpenVolume(volume_));
      Must(WriteWholeFile(root, u"dir\\b.bin", Old));
      Must(WriteWholeFile(root, u"c.bin", Old));
      List<String> replaced;
      Must(set ? replacements.Commit(replaced) : replacement->Commit());
      EXPECT_EQ(files_.Get(u"\\dir\\a.bin"), New);
      EXPECT_EQ(files_.Get(u"\\dir\\b.bin"), Old);
      EXPECT_THAT(NamesIn(u"dir"), testing::UnorderedElementsAre(u"a.bin", u"b.bin"));
      EXPECT_THAT(NamesIn(u"\\"), testing::UnorderedElementsAre(u"dir", u"c.bin"));
    }
  }
}

TEST_F(Files, VolumesTellWhatTheyAreOn) {
  EXPECT_EQ(FindUsbVolume(), std::nullopt);
  const Handle stick = sim::AddDisk(sim::UsbStick());
  sim::AddFileSystem(stick, u"STICK").ReadOnly = true;
  EXPECT_EQ(FindUsbVolume(), stick);
  EXPECT_EQ(GetWholeDiskHandle(volume_), sata_);
  EXPECT_TRUE(IsVolumeReadOnly(stick));
  EXPECT_FALSE(IsVolumeReadOnly(volume_));
  files_.MediaPresent = false;
  EXPECT_TRUE(IsVolumeReadOnly(volume_));
}

TEST(Wildcards, MatchWithoutCase) {
  const std::tuple<StringView, StringView, bool> cases[] = {
      {u"*.BIN", u"PROFILE.bin", true},
      {u"*.BIN", u".BIN", true},
      {u"*.BIN", u"a.BIN.BIN", true},
      {u"*.BIN", u"a.BINS", false},
      {u"*.*", u"a.b", true},
      {u"*.*", u"a.", false},
      {u"*.*", u"a", false},
      {u"*", u"a", true},
      {u"a?c", u"ABC", true},
      {u"a?c", u"ac", false},
  };
  for (const auto& [pattern, name, matches] : cases) {
    EXPECT_EQ(MatchWildcard(pattern, name), matches) << testing::PrintToString(std::u16string{name});
  }
}

}  // namespace
}  // namespace tavrel
