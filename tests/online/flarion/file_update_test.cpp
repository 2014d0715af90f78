/*
 * Exercises the firmware update from a file, mostly as a user would: image files are put on
 * simulated disks, the board is powered on, keys are pressed, and then the screen, the log and the
 * simulated flash are checked. The fixture holds the shared way in, to the list of images and on
 * to flashing its first row. The Images cases vary the wrapping and the content of one file to see
 * who may write it. The last tests call the unwrapping, the path shortening and the memory volume
 * directly, without the screen.
 */
#include "online/flarion/memory_volume.h"
#include "online/flarion/rom_files.h"
#include "protocols/password_variable.h"
#include "refboard/form_ids.h"
#include "refboard/hardware/power.h"
#include "sim/firmware_volume.h"
#include "tests/online/flarion/flash_test.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

using sim::Enter;
using sim::State;

class FileUpdate : public FlashTest {
 protected:
  void OpenList() {
    PowerOn();
    Press(ScanCode::F6);
  }
  // Takes the row that is selected when the list opens, so a test that uses this puts a single
  // image on the stick.
  void FlashFirst() {
    OpenList();
    Press(Enter);
    AnswerYes();
  }
};

TEST_F(FileUpdate, ListsThisBoardsImagesNewestFirstAndFlashesTheChosenOne) {
  sim::FileSystem& disk = sim::AddFileSystem(sim::AddDisk(sim::SataDisk()), u"DISK");
  const Bytes chosen = MakeRomImage({.Minor = 25});
  stick_.Put(u"\\M5027.ROM", MakeRomImage({.Minor = 10}));
  disk.Put(u"\\M5027.ROM", chosen);
  stick_.Put(u"\\a\\b\\kt40vrz_v2.rom", MakeRomImage({.Minor = 40}));
  stick_.Put(u"\\xKT40VRZ.rom", chosen);
  stick_.Put(u"\\KT40VRZ.foreign", MakeRomImage({.Foreign = true}));
  disk.Put(u"\\deep\\KT40VRZ.rom", chosen);
  OpenList();

  std::vector<int> rows;
  // The order expected is that of the versions, 1.40, 1.25, 1.10, although the files lie on two
  // disks and in different folders. The first name also shows that lower case and a folder two
  // levels down are no obstacle.
  for (const StringView name : {u"\\a\\b\\kt40vrz_v2.rom (P1.40)", u"\\M5027.ROM (P1.25)", u"\\M5027.ROM (P1.10)"}) {
    rows.push_back(FindText(name).value().Y);
  }
  EXPECT_TRUE(std::ranges::is_sorted(rows));
  // The listed name is in lower case, so capitals on the screen would come from one of the others:
  // the name with a letter before it, the foreign image or the file in \deep.
  EXPECT_FALSE(ScreenShows(u"KT40VRZ"));

  // Down moves to the second row, 1.25. The flash must still be blank after these keys, so
  // choosing an image writes nothing until the question is answered with yes.
  Press({ScanCode::Down, u'\t', Enter, ScanCode::Right, Enter});
  EXPECT_TRUE(IsFlashBlank());
  Press(Enter);
  AnswerYes();
  EXPECT_TRUE(ScreenShows(u"Programming success"));
  EXPECT_EQ(Press(Enter), State::Reset);
  EXPECT_TRUE(sim::gFlash == chosen);
}

// The platform opens no path of 258 characters or more. Such a file or folder is left out, and the log names it, but
// the files beside it, after it in the folder, are listed.
TEST_F(FileUpdate, AFileOrFolderThatCannotBeReadLeavesOutOnlyItself) {
  const std::u16string folder = u"\\UPD\\" + std::u16string(253, u'A');
  const std::u16string file = u"\\UPD\\KT40VRZ0" + std::u16string(245, u'x');
  stick_.Put(folder + u"\\M5027.ROM", MakeRomImage({.Minor = 50}));
  stick_.Put(file, MakeRomImage({.Minor = 40}));
  stick_.Put(u"\\UPD\\KT40VRZ1.ROM", MakeRomImage({.Minor = 30}));
  stick_.Put(u"\\UPD\\M5027.ROM", MakeRomImage({.Minor = 20}));
  OpenList();
  EXPECT_TRUE(ScreenShows(u"\\UPD\\KT40VRZ1.ROM (P1.30)"));
  EXPECT_TRUE(ScreenShows(u"\\UPD\\M5027.ROM (P1.20)"));
  EXPECT_FALSE(ScreenShows(u"P1.40"));
  EXPECT_FALSE(ScreenShows(u"P1.50"));
  const std::string log = sim::BoardLog();
  for (const std::u16string& path : {folder, file}) {
    EXPECT_THAT(log,
                testing::HasSubstr(std::string(path.begin(), path.end()) + " cannot be read: EFI_INVALID_PARAMETER"));
  }
}

// A file that is read but holds no image of this board is named in the log. So is a folder whose entries cannot be read
// on from one of them, which the platform cannot step past: what came before it, and the folders beside it, are listed.
TEST_F(FileUpdate, AFileWithoutThisBoardsImageOrAFolderThatStopsBeingReadIsLogged) {
  stick_.Put(u"\\KT40VRZ.FOREIGN", MakeRomImage({.Foreign = true}));
  stick_.Put(u"\\M5027.BAD", Bytes(FlashSize, 0xFF));
  stick_.Put(u"\\UPD\\KT40VRZ1.ROM", MakeRomImage({.Minor = 30}));
  stick_.Put(u"\\UPD\\M5027.ROM", MakeRomImage({.Minor = 20}));
  stick_.Put(u"\\V\\M5027.ROM", MakeRomImage({.Minor = 40}));
  // The entry fails after KT40VRZ1.ROM has been read, so that file is still listed, and the folder
  // \V after it too.
  stick_.UnreadableEntries.insert(u"\\UPD\\M5027.ROM");
  OpenList();
  EXPECT_TRUE(ScreenShows(u"\\UPD\\KT40VRZ1.ROM (P1.30)"));
  EXPECT_TRUE(ScreenShows(u"\\V\\M5027.ROM (P1.40)"));
  EXPECT_FALSE(ScreenShows(u"P1.20"));
  const std::string log = sim::BoardLog();
  EXPECT_THAT(log, testing::HasSubstr("\\KT40VRZ.FOREIGN is left out: EFI_NOT_FOUND"));
  // Only the start of the status is compared, so which error a file of FF bytes gives is left
  // open.
  EXPECT_THAT(log, testing::HasSubstr("\\M5027.BAD is left out: EFI_"));
  EXPECT_THAT(log, testing::HasSubstr("the rest of \\UPD cannot be read: EFI_DEVICE_ERROR"));
}

TEST_F(FileUpdate, RescansAndLeadsToSetupWhichHasItToo) {
  stick_.Put(u"\\M5027.ROM", MakeRomImage());
  OpenList();
  // Added once the list is already on the screen, so only a rescan can bring it up.
  stick_.Put(u"\\M5027.NEW", MakeRomImage({.Minor = 31}));
  Press({u'\t', ScanCode::Left, Enter});
  EXPECT_TRUE(ScreenShows(u"P1.31"));
  Press({u'\t', ScanCode::Right, Enter});

  GoTo(u"Tools", {u"Flarion"});
  EXPECT_TRUE(ScreenShows(u"Rescan Device"));
  EXPECT_FALSE(ScreenShows(u"Enter Setup"));
  // The rescan now finds nothing. Closing that message must lead back to the Setup page, not out
  // of it.
  stick_.MediaPresent = false;
  Press({u'\t', u'\t', Enter});
  EXPECT_TRUE(ScreenShows(u"No image file detected."));
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"Owner Information"));
}

TEST_F(FileUpdate, AsksForThePasswordFirst) {
  // The password is stored in capitals and typed below in small letters, so its case must not
  // matter. After a wrong one the list stays hidden and the prompt remains.
  const PasswordVariable passwords{.Administrator =
                                       ReadPadded<PasswordVariable::Field>(BytesOfAll(StringView{u"BOSS"}))};
  sim::PutVariable(refboard::Stored::VelmoraTavrelSetup, BytesOf(passwords));
  stick_.Put(u"\\M5027.ROM", MakeRomImage());
  OpenList();
  Type(u"wrong");
  Press({Enter, Enter});
  EXPECT_TRUE(ScreenShows(u"Enter Password"));
  EXPECT_FALSE(ScreenShows(u"M5027.ROM"));
  Type(u"boss");
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"M5027.ROM"));
}

TEST_F(FileUpdate, RefusesAnImageThatNeedsNewerFirmware) {
  // The image is version 1.60 but asks for at least 1.21. The message has to name both 1.20 and
  // 1.21, and closing it must neither reset the board nor have touched the flash.
  stick_.Put(u"\\M5027.ROM", MakeRomImage({.Minor = 60, .MinimumMinor = 21}));
  FlashFirst();
  EXPECT_TRUE(ScreenShows(u"above 1.20") && ScreenShows(u"1.21"));
  EXPECT_NE(Press(Enter), State::Reset);
  EXPECT_TRUE(IsFlashBlank());
}

TEST_F(FileUpdate, ThreeFailuresEndInAnErrorWithTheKeyboardOn) {
  setup_.Scenario += "flash.failures = 3";
  stick_.Put(u"\\M5027.ROM", MakeRomImage());
  FlashFirst();
  // The first two failures each lead to another attempt, and the third ends them. Each message
  // waits for a key, so the keyboard has to be on every time.
  for (const StringView message : {u"verify error", u"verify error", u"has failed"}) {
    EXPECT_TRUE(ScreenShows(message));
    EXPECT_TRUE(refboard::IsKeyboardOn());
    EXPECT_NE(Press(Enter), State::Reset);
  }
  // One write for each message: there is no fourth attempt.
  EXPECT_EQ(TimesLogged("flash: writing"), 3);
}

// The platform's part: it reads a new block device, and offers the files on it.
void OfferFiles(EventHandle, void*) {
  // Reads every block device whole, parses it as a volume and installs the file protocol on the
  // same handle, where whoever added the blocks can find it.
  for (Handle handle : LocateHandles(uefi::FirmwareVolumeBlock2::Id).ValueOr({})) {
    const auto* blocks = HandleProtocol<uefi::FirmwareVolumeBlock2>(handle);
    Bytes volume;
    // The number of blocks is not asked for: the first block number that GetBlockSize refuses ends
    // the loop.
    for (size_t lba = 0, size = 0, left = 0; !IsError(blocks->GetBlockSize(blocks, lba, &size, &left)); ++lba) {
      // The buffer grows before the read, since growing may move it; the block then goes into its
      // last bytes.
      volume.resize(volume.size() + size);
      Must(blocks->Read(blocks, lba, 0, &size, &volume[volume.size() - size]));
    }
    InstallProtocol(handle, *HandleProtocol<uefi::FirmwareVolume2>(sim::AddVolume(Must(sim::ParseVolume(volume)))));
  }
}

// A way to wrap an image and what should come of it. OwnDriverAnswers is what the image's driver
// returns if it is started; the two flags after it are expectations. Both false means that the
// image is refused, both true that the driver ran and failed and the service wrote the image
// instead.
struct ImageCase {
  const char* Name;
  Bytes (*Wrap)(const Bytes&);
  RomSpec Rom;
  Status OwnDriverAnswers;
  bool OwnDriverRuns;
  bool ServiceWrites;
};

Bytes Bare(const Bytes& image) { return image; }
Bytes Capsule(const Bytes& image) { return InCapsule(image); }
Bytes Trailer(const Bytes& image) { return WithTrailer(image); }
// The 16 extra bytes are added before the trailer, so the wrapping itself is sound and only the
// length of what it holds is wrong.
Bytes Padded(const Bytes& image) { return WithTrailer(Joined({image, Bytes(16)})); }

// An image that is accepted but older goes straight to the service, without its driver being
// started. A forged one is refused in every wrapping, and its driver must not run either.
const ImageCase ImageCases[] = {
    {"NewerInCapsule", Capsule, {}, Status::Success, true, false},
    {"FailingDriverWithTrailer", Trailer, {}, Status::DeviceError, true, true},
    {"OlderInCapsule", Capsule, {.Minor = 19}, Status::Success, false, true},
    {"ForgedBare", Bare, {.Forged = true}, Status::Success, false, false},
    {"ForgedInCapsule", Capsule, {.Forged = true}, Status::Success, false, false},
    {"ForgedWithTrailer", Trailer, {.Forged = true}, Status::Success, false, false},
    {"TooLong", Padded, {}, Status::Success, false, false},
};

class Images : public FileUpdate, public testing::WithParamInterface<ImageCase> {};

TEST_P(Images, RunAndAreWrittenOnlyAsTheyDeserve) {
  const ImageCase& row = GetParam();
  // Registered before flashing starts, as the driver can be found only once this handler has
  // offered the files of the new block device.
  const Event platform = Must(Event::OnProtocol(uefi::FirmwareVolumeBlock2::Id, OfferFiles));
  bool ran = false;
  RomSpec spec = row.Rom;
  spec.FlashDriver = sim::MakeApplication([&](Handle) {
    ran = true;
    return row.OwnDriverAnswers;
  });
  const Bytes image = MakeRomImage(spec);
  stick_.Put(u"\\M5027.ROM", row.Wrap(image));

  FlashFirst();
  const bool accepted = row.OwnDriverRuns || row.ServiceWrites;
  EXPECT_TRUE(ScreenShows(accepted ? u"Programming success" : u"Secure Flash check fail!"));
  EXPECT_EQ(Press(Enter) == State::Reset, accepted);
  EXPECT_EQ(ran, row.OwnDriverRuns);
  EXPECT_TRUE(row.ServiceWrites ? sim::gFlash == image : IsFlashBlank());
}

// Google Test needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Flarion, Images, testing::ValuesIn(ImageCases), [](auto info) { return info.param.Name; });

// The image's own driver is typed at while it runs: the box that tells the outcome stays for a key pressed after it.
TEST_F(FileUpdate, AKeyTypedWhileTheImageIsFlashedLeavesTheOutcomeUp) {
  struct Row {
    const char* Flasher;
    Bytes (*Wrap)(const Bytes&);
    Status OwnDriverAnswers;
  };
  for (const auto& [flasher, wrap, answers] :
       {Row{"its own driver", Capsule, Status::Success},
        Row{"the service, once its own driver failed", Trailer, Status::DeviceError}}) {
    SCOPED_TRACE(flasher);
    Boot([&] {
      const Event platform = Must(Event::OnProtocol(uefi::FirmwareVolumeBlock2::Id, OfferFiles));
      RomSpec spec;
      spec.FlashDriver = sim::MakeApplication([&](Handle) {
        // The key arrives while the driver is running, and the stall of two seconds leaves time
        // for it to be taken in before the outcome is shown. It must not be left over to close the
        // box, which would reset the board unseen.
        sim::QueueKey(Enter);
        gBS->Stall(2'000'000);
        return answers;
      });
      stick_.Put(u"\\M5027.ROM", wrap(MakeRomImage(spec)));
      FlashFirst();
      EXPECT_TRUE(ScreenShows(u"Programming success")) << "the key typed during the flash closed the box";
      EXPECT_EQ(Press(Enter), State::Reset);
    });
  }
}

TEST_F(FileUpdate, WrappingsThatPointOutsideTheirFileAreNoImages) {
  const Bytes image = MakeRomImage();
  Bytes wrongSum = WithTrailer(image);
  // One added to the last byte is the only difference from a trailer that is accepted. The last
  // file in the list below is a bare image that is one byte short.
  ++wrongSum.back();
  for (const Bytes& file : {InCapsule(image, 0x1001), WithTrailer(image, 0x401), WithTrailer(image, UINT32_MAX),
                            wrongSum, Bytes(image.begin(), image.end() - 1)}) {
    EXPECT_FALSE(UnwrapRomImage(file));
  }
}

TEST_F(FileUpdate, LongPathsKeepTheirLastName) {
  const std::u16string folder = u"\\" + std::u16string(40, u'f');
  // The results fit 46 characters. This path has 50, so it keeps its first 34, then come three
  // dots and the 9 of the last name.
  EXPECT_EQ(Must(ShortenScanningPath(folder + u"\\KT40VRZ1")), folder.substr(0, 34) + u"...\\KT40VRZ1");
  // A last name of 45 characters leaves room for a single dot. One character more, as in the next
  // line, and there is no room for any, so the path is refused.
  EXPECT_EQ(Must(ShortenScanningPath(u"\\ab" + folder + u"1234")), u"." + folder + u"1234");
  EXPECT_FALSE(ShortenScanningPath(u"\\ab" + folder + u"12345"));
  // The first 34 characters would end in two of the blanks. Those are dropped before the dots,
  // which leaves 32.
  const std::u16string blanks = u"\\" + std::u16string(31, u'f') + u"   " + std::u16string(10, u'f');
  EXPECT_EQ(Must(ShortenScanningPath(blanks + u"\\KT40VRZ1")), blanks.substr(0, 32) + u"...\\KT40VRZ1");
}

TEST_F(FileUpdate, AVolumeIsReadBlockByBlockWithinItsLength) {
  Bytes bytes(0x10'0000);
  Must(WriteAt(
      bytes, 0,
      uefi::FirmwareVolumeHeader{.Length = bytes.size(), .Signature = {'_', 'F', 'V', 'H'}, .Attributes = 0x24}));
  // Sixteen blocks of 0x10000 bytes make up exactly the 0x100000 that the header states, and the
  // zeros that follow end the block map.
  Must(WriteAt(bytes, sizeof(uefi::FirmwareVolumeHeader), uefi::BlockMapEntry{16, 0x1'0000}));
  const auto volume = Must(MemoryVolume::CopyFrom(bytes));
  size_t size = 0;
  size_t count = 0;
  Must(volume->GetBlockSize(volume.get(), 3, &size, &count));
  // The count includes the block asked about: from block 3 on, 13 of the 16 are left.
  EXPECT_EQ(std::pair(size, count), std::pair(size_t{0x1'0000}, size_t{13}));
  std::array<uint8_t, 32> read{};
  size = read.size();
  // From 0xFFF0 only 16 bytes remain in the block. A read does not run on into the next one: it
  // delivers those 16, sets the size to match and reports BadBufferSize.
  EXPECT_EQ(volume->Read(volume.get(), 3, 0xFFF0, &size, read.data()), Status::BadBufferSize);
  EXPECT_EQ(size, 16);

  // One byte less than the header's length is refused, and so, below, is a map of 17 blocks, which
  // would cover 0x110000 bytes.
  EXPECT_EQ(MemoryVolume::CopyFrom(std::span{bytes}.first(0xF'FFFF)).Error(), Status::VolumeCorrupted);
  Must(WriteAt(bytes, sizeof(uefi::FirmwareVolumeHeader), uefi::BlockMapEntry{17, 0x1'0000}));
  EXPECT_EQ(MemoryVolume::CopyFrom(bytes).Error(), Status::VolumeCorrupted);
}

}  // namespace
}  // namespace tavrel
