#include "online/drivolan/sata_driver_copy.h"

#include <ranges>

#include "base/file.h"
#include "base/format.h"
#include "base/protocol.h"
#include "base/volumes.h"
#include "core/hii/strings.h"
#include "online/drivolan/targets.h"
#include "protocols/downloads.h"
#include "resources/string_ids.h"
#include "uefi/block_io.h"
#include "ui/popups/busy_box.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr size_t PieceSize = 4096;
constexpr int MostFolderLevels = 32;  // A damaged disc can hold a folder inside itself.

// A disc that was put in after power-on has no file system yet.
void ConnectRemovableDevices() {
  for (const Handle device : LocateHandles(uefi::BlockIo::Id).ValueOr({})) {
    const auto* blocks = HandleProtocol<uefi::BlockIo>(device);
    if (blocks != nullptr && blocks->Media->RemovableMedia) gBS->ConnectController(device, nullptr, nullptr, true);
  }
}

bool IsOnDisc(Handle volume) {
  return std::ranges::any_of(DevicePathView::OfHandle(volume).ValueOr({}), [](PathNode node) {
    return node.Is(uefi::DevicePathType::Media, uefi::MediaNode::CdRom);
  });
}

Result<File> OpenDriverFolder(Handle volume) { return TRY(File::OpenVolume(volume)).Open(u"SATADRV"); }

Result<Handle> FindSupportDisc() {
  const auto volumes = ListVolumes().ValueOr({});
  for (const Handle volume : volumes | std::views::reverse) {
    if (IsOnDisc(volume) && OpenDriverFolder(volume)) return volume;
  }
  return Status::Unsupported;
}

// The driver's files belong together: none of them replaces an older one on the stick until every one has come whole.
class FolderCopy {
 public:
  // `replaced` names the files that a copy which fails when it is given their names has replaced.
  Status Run(Handle disc, Handle stick, List<String>& replaced);

 private:
  Status CopyDirectoryTree(File& source, const File& target, int level);
  Status CopyFileToDirectory(File& source, const FileEntry& entry, const File& target);

  Buffer piece_;
  Owned<BusyBox> box_;
  FileReplacements* files_ = nullptr;
};

Status FolderCopy::Run(Handle disc, Handle stick, List<String>& replaced) {
  File source = TRY(OpenDriverFolder(disc));
  const File target = TRY(File::OpenVolume(stick));
  if (!TRY(source.Info()).IsDirectory()) return Status::Success;
  piece_ = TRY(Buffer::Uninitialized(PieceSize));
  box_ = TRY(BusyBox::Open(ProgramString(Str::CopyDriver), ProgramString(Str::CopyFiles), MessageBoxType::NoButtons));
  FileReplacements files{target};
  files_ = &files;
  TRY(CopyDirectoryTree(source, target, 0));
  return files.Commit(replaced);
}

Status FolderCopy::CopyDirectoryTree(File& source, const File& target, int level) {
  if (level > MostFolderLevels) return Status::VolumeCorrupted;
  for (const FileEntry& entry : TRY(source.ListDirectory())) {
    if (!IsPlainFileName(entry.Name)) return Status::VolumeCorrupted;
    File opened = TRY(source.Open(entry.Name));
    if (entry.IsDirectory()) {
      const File folder = TRY(files_->CreateDirectory(target, entry.Name));
      TRY(CopyDirectoryTree(opened, folder, level + 1));
    } else {
      TRY(CopyFileToDirectory(opened, entry, target));
    }
  }
  return Status::Success;
}

Status FolderCopy::CopyFileToDirectory(File& source, const FileEntry& entry, const File& target) {
  File& copy = *TRY(files_->Add(target, entry.Name, entry.Attributes & ~uefi::FileAttribute::ReadOnly));
  box_->SetMessage(entry.Name);
  while (const size_t size = TRY(source.Read(piece_))) TRY(copy.Write(ByteSpan{piece_}.first(size)));
  return Status::Success;
}

// Each follows a search of the drives or the copy.
Status Tell(StringId message, Status status) {
  std::ignore = RunOutcomeBox({Str::CopyDriver, message});
  return status;
}

Status TellCopyFailed(const List<String>& replaced, Status status) {
  const String line = ReplacedLine(replaced).ValueOr({});
  if (line.empty()) return Tell(Str::ErrorWhenCopying, status);
  const auto message = Format(u"%s%s", ProgramString(Str::ErrorWhenCopying).View(), line.View());
  if (message) std::ignore = ShowOutcomeBox(ProgramString(Str::CopyDriver), *message);
  return status;
}

Status CopySataDriver() {
  const auto* postManager = TRY(RequireProtocol<PostManagerProtocol>());
  ConnectRemovableDevices();
  const auto disc = FindSupportDisc();
  if (!disc) return Tell(Str::InsertSupportCd, disc.Error());
  const auto stick = ChooseVolume(*postManager, Str::SelectDisk, IsUsbVolume);
  if (stick.Error() == Status::Aborted) return Status::Aborted;
  if (!stick) return Tell(Str::ConnectUsbDisk, stick.Error());
  List<String> replaced;
  const Status status = FolderCopy{}.Run(*disc, *stick, replaced);
  return IsError(status) ? TellCopyFailed(replaced, status) : status;
}

constexpr SataDriverCopyProtocol SataDriverCopy{CopySataDriver};

}  // namespace

void SataDriverCopyStartup() {
  if (LocateProtocol<SataDriverCopyProtocol>() == nullptr) InstallOnNewHandle(SataDriverCopy);
}

}  // namespace tavrel
