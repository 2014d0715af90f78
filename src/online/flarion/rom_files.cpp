#include "online/flarion/rom_files.h"

#include "base/debug.h"
#include "base/file.h"
#include "base/format.h"
#include "base/protocol.h"
#include "base/volumes.h"
#include "core/hii/strings.h"
#include "display/layers/screen.h"
#include "protocols/flarion.h"
#include "resources/string_ids.h"
#include "uefi/block_io.h"
#include "uefi/simple_text_input.h"
#include "ui/popups/message_box.h"

namespace tavrel {
namespace {

constexpr size_t MostRomFiles = 255;
constexpr size_t MostFolderLevels = 32;  // A damaged volume can hold a folder inside itself.
constexpr size_t LongestShownPath = 46;
constexpr StringView RomNamePrefixes[] = {u"KT40VRZ", u"M5027"};

bool IsRemovable(Handle device) {
  const auto* blocks = HandleProtocol<uefi::BlockIo>(device);
  return blocks != nullptr && blocks->Media->RemovableMedia;
}

Result<List<Handle>> LocateFileSystemHandles() {
  for (const Handle device : LocateHandles(uefi::BlockIo::Id).ValueOr({})) {
    if (IsRemovable(device)) ProbeMedium(device);
  }
  return ListVolumes();
}

bool IsCandidate(const FileEntry& entry) {
  const auto beginsWith = [&](StringView prefix) {
    return std::ranges::equal(entry.Name.View().substr(0, prefix.size()), prefix, {}, ToUpper<char16_t>);
  };
  return entry.Size >= FlashSize && std::ranges::any_of(RomNamePrefixes, beginsWith);
}

Result<Buffer> ReadWholeFile(const File& directory, StringView name) {
  return TRY(directory.Open(name)).ReadAll(UINT32_MAX);
}

class RomScan {
 public:
  RomScan();

  void ScanVolume(Handle volume);
  List<RomFile> TakeFiles() { return std::move(files_); }

 private:
  Status ScanDirectoryForRomFiles(File& directory, StringView path, size_t levelsLeft);
  Status Consider(Buffer file, String path);
  static void LeaveOut(StringView path, Status problem);
  Status ShowScanningPath(StringView path);
  bool IsOver();

  MessageBox box_;
  bool hasBox_;
  bool aborted_ = false;
  Handle volume_ = nullptr;
  List<RomFile> files_;
};

RomScan::RomScan() {
  // The box takes its width from its first message.
  std::array<char16_t, LongestShownPath> widest;
  widest.fill(u'A');
  box_.TakeNoInput();
  hasBox_ =
      !IsError(box_.Initialize(ProgramString(Str::Flarion), {widest.data(), widest.size()}, MessageBoxType::NoButtons));
  ShowScanningPath({});
}

// Of a fixed disk, which may be huge, only the root is looked at.
void RomScan::ScanVolume(Handle volume) {
  volume_ = volume;
  if (auto root = File::OpenVolume(volume))
    ScanDirectoryForRomFiles(*root, {}, IsRemovable(volume) ? MostFolderLevels : 0);
}

// A folder whose entries cannot be read any further ends its own walk only: the platform's Read of a folder does not
// move past an entry that it fails to read, so nothing after it can be reached.
Status RomScan::ScanDirectoryForRomFiles(File& directory, StringView path, size_t levelsLeft) {
  while (!IsOver()) {
    const auto read = directory.ReadEntry();
    if (!read) {
      DebugPrint(DebugLevel::Error, "flarion: the rest of %s cannot be read: %r\n",
                 path.empty() ? StringView{u"\\"} : path, read.Error());
      break;
    }
    const auto& entry = *read;
    if (!entry) break;
    if (entry->Has(uefi::FileAttribute::Hidden | uefi::FileAttribute::System) || entry->Name.View().starts_with(u'.') ||
        (entry->IsDirectory() && levelsLeft == 0)) {
      continue;
    }
    String entryPath = TRY(Format(u"%s\\%s", path, entry->Name.View()));
    ShowScanningPath(entryPath);
    if (entry->IsDirectory()) {
      auto inner = directory.Open(entry->Name);
      if (inner) {
        ScanDirectoryForRomFiles(*inner, entryPath, levelsLeft - 1);
      } else {
        LeaveOut(entryPath, inner.Error());
      }
    } else if (IsCandidate(*entry)) {
      auto file = ReadWholeFile(directory, entry->Name);
      if (file) {
        Consider(std::move(*file), std::move(entryPath));
      } else {
        LeaveOut(entryPath, file.Error());
      }
    }
  }
  return Status::Success;
}

// One file or folder that cannot be opened or read says nothing of the others beside it.
void RomScan::LeaveOut(StringView path, Status problem) {
  DebugPrint(DebugLevel::Error, "flarion: %s cannot be read: %r\n", path, problem);
}

// Files of one version stay in the order in which they were found. One that holds no image of this board is named in
// the log, as one that cannot be read is.
Status RomScan::Consider(Buffer file, String path) {
  auto image = RomImage::Unwrap(std::move(file));
  const auto versions = image ? image->Versions() : image.Error();
  if (!versions) {
    DebugPrint(DebugLevel::Error, "flarion: %s is left out: %r\n", path, versions.Error());
    return versions.Error();
  }
  const FirmwareVersion version = versions->Own;
  const RomFile* older =
      std::ranges::find_if(files_, [&](const RomFile& f) { return f.Version.Rank() < version.Rank(); });
  return files_.Insert(older - files_.begin(), {volume_, std::move(path), version});
}

Status RomScan::ShowScanningPath(StringView path) {
  if (!hasBox_) return Status::NotStarted;
  TRY(box_.SetMessage(TRY(ShortenScanningPath(path))));
  TRY(box_.Draw());
  RedrawScreen();
  return Status::Success;
}

bool RomScan::IsOver() {
  uefi::InputKey key{};
  if (gST->ConIn != nullptr && gST->ConIn->ReadKeyStroke(gST->ConIn, &key) == Status::Success) {
    aborted_ |= key.Scan == uefi::ScanCode::Escape;
  }
  return aborted_ || files_.size() == MostRomFiles;
}

}  // namespace

Result<List<RomFile>> ScanRomFiles() {
  const auto volumes = TRY(LocateFileSystemHandles());
  if (volumes.empty()) return Status::NoMedia;
  const auto scan = TRY(Make<RomScan>());
  for (const Handle volume : volumes) scan->ScanVolume(volume);
  List<RomFile> files = scan->TakeFiles();
  if (files.empty()) return Status::NotFound;
  return files;
}

Result<RomImage> ReadRomFile(Handle volume, StringView path) {
  auto image = RomImage::Unwrap(TRY(ReadWholeFile(TRY(File::OpenVolume(volume)), path)));
  if (!image) return image.Error() == Status::OutOfResources ? Status::OutOfResources : Status::CompromisedData;
  return image;
}

Result<RomImage> ReadBoardRomFile(Handle volume, StringView path) {
  auto image = TRY(ReadRomFile(volume, path));
  if (!image.Versions()) return Status::IncompatibleVersion;
  return image;
}

// A file that is there says more than one that is not, and an image of another board more than a damaged file.
Result<RomImage> ReadRomFileFromMedia(StringView path, WantedImage wanted) {
  Status problem = Status::NotFound;
  for (const Handle volume : TRY(LocateFileSystemHandles())) {
    auto image = ReadRomFile(volume, path);
    if (image && (wanted == WantedImage::OfAnyBoard || image->Versions())) return image;
    if (image) {
      problem = Status::IncompatibleVersion;
    } else if (image.Error() != Status::NotFound && problem == Status::NotFound) {
      problem = image.Error();
    }
  }
  return problem;
}

StringId DescribeRomFileProblem(Status problem) {
  if (problem == Status::NotFound || problem == Status::NoMedia) return Str::RomFileMissing;
  if (problem == Status::IncompatibleVersion) return Str::NotThisBoardsImage;
  return problem == Status::CompromisedData ? Str::RomFileDamaged : Str::CannotOpenFile;
}

Result<String> DescribeUnusableRomFile(StringView path, StringId reason) {
  return Format(ProgramString(Str::UnusableRomFile), path, ProgramString(reason));
}

Result<String> ShortenScanningPath(StringView path) {
  if (path.size() <= LongestShownPath) return String::From(path);
  const size_t slash = path.rfind(u'\\');
  if (slash == StringView::npos || path.size() - slash >= LongestShownPath) return Status::BadBufferSize;
  const StringView tail = path.substr(slash);
  const size_t room = LongestShownPath - tail.size();
  const StringView dots = EllipsisText.substr(0, room);
  return JoinAtCut(path.substr(0, room - dots.size()), dots, tail);
}

}  // namespace tavrel
