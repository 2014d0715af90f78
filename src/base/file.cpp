#include "base/file.h"

#include "base/format.h"
#include "base/protocol.h"
#include "base/replacement_note.h"

namespace tavrel {
namespace {

constexpr uint64_t ReadWrite = uefi::FileMode::Read | uefi::FileMode::Write;

// A directory of FAT holds no more. One that goes on is damaged, and runs in a circle.
constexpr size_t MostDirectoryEntries = 65'536;

Result<FileEntry> ParseFileInfo(ByteSpan bytes) {
  ByteReader in{bytes};
  const auto info = TRY(in.Read<uefi::FileInfo>());
  return FileEntry{TRY(StringFromBytes(in.Rest())), info.FileSize, info.Attribute};
}

// For a name that is not taken. The firmware may make the file and then fail to open it, when it is short of memory:
// what it left is then taken away again, if it can be.
Result<File> CreateNew(const File& directory, StringView name, uint64_t attributes) {
  auto created = directory.Create(name, attributes);
  if (!created) {
    if (auto left = directory.OpenForWriting(name)) std::ignore = std::move(*left).Delete();
  }
  return created;
}

// A replacement's own files carry both marks, which no user's file of such a name is likely to have: the clean-up
// takes nothing else away. FAT hides them, too.
constexpr uint64_t ReplacementMarks = uefi::FileAttribute::Hidden | uefi::FileAttribute::System;
constexpr int LeftoverNumbers = 100;
constexpr StringView TemporaryPattern = u"TAVREL??.TMP";
constexpr StringView NotePattern = u"TAVREL??.NAM";
constexpr StringView MarkPattern = u"TAVREL??.FLD";
// Where the two digits of a leftover's number stand in its name, after "TAVREL".
constexpr size_t NumberAt = 6;
constexpr size_t NumberDigits = 2;

// Names of 8.3, so that a volume without long names takes them too.
Result<String> LeftoverPath(StringView folder, StringView pattern, int number) {
  return Format(u"%s%s%02d%s", folder, pattern.substr(0, NumberAt), number, pattern.substr(NumberAt + NumberDigits));
}

bool IsLeftover(const FileEntry& entry, StringView pattern) {
  const StringView name = entry.Name;
  return !entry.IsDirectory() && (entry.Attributes & ReplacementMarks) == ReplacementMarks &&
         MatchWildcard(pattern, name) && IsDigit(name[NumberAt]) && IsDigit(name[NumberAt + 1]);
}

int NumberOf(const FileEntry& leftover) {
  const StringView name = leftover.Name;
  return (name[NumberAt] - u'0') * 10 + (name[NumberAt + 1] - u'0');
}

std::optional<int> LeftoverNumber(const FileEntry& entry) {
  if (!IsLeftover(entry, TemporaryPattern) && !IsLeftover(entry, NotePattern)) return std::nullopt;
  return NumberOf(entry);
}

// The replacements of this boot that are still under way, by their volume, folder and number. Their files are no
// cut's leftovers, and the settle leaves them to their replacement: a screen capture or a volume list in the middle of
// a save must not take the save's own files. A volume has no more numbers than this. The folder is kept as a hash of
// its path, letter case folded as FAT folds it; a settle that cannot tell the folder passes over every live number.
Result<String> FolderOnVolume(const File& directory, StringView folder);

struct LiveReplacement {
  Handle Volume = nullptr;
  int Number = -1;
  uint64_t Folder = 0;
};
constinit std::array<LiveReplacement, LeftoverNumbers> gLiveReplacements{};

uint64_t FolderKey(StringView folderOnVolume) {
  uint64_t hash = 14695981039346656037u;
  for (char16_t unit : folderOnVolume) {
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    hash = (hash ^ unit) * 1099511628211u;
  }
  return hash;
}

// For a mark, which names no folder of its own, `folder` is left out.
bool IsLive(const File& any, int number, std::optional<uint64_t> folder = std::nullopt) {
  return std::ranges::any_of(gLiveReplacements, [&](const LiveReplacement& live) {
    return live.Volume == any.Volume() && live.Number == number && (!folder || live.Folder == *folder);
  });
}

Status EnterLive(Handle volume, int number, StringView folderOnVolume) {
  for (LiveReplacement& live : gLiveReplacements) {
    if (live.Volume == nullptr) {
      live = {volume, number, FolderKey(folderOnVolume)};
      return Status::Success;
    }
  }
  return Status::OutOfResources;
}

void LeaveLive(Handle volume, int number) {
  for (LiveReplacement& live : gLiveReplacements) {
    if (live.Volume == volume && live.Number == number) {
      live = {};
      return;
    }
  }
}

Result<File> OpenLeftover(const File& directory, StringView folder, StringView pattern, int number) {
  File file = TRY(directory.OpenForWriting(TRY(LeftoverPath(folder, pattern, number))));
  if (!IsLeftover(TRY(file.Info()), pattern)) return Status::NotFound;
  return file;
}

// A note that a reset has left short or torn says nothing: Status::VolumeCorrupted.
Result<ReplacementNote> ReadNote(File& file) {
  constexpr size_t LongestNote = 1024;
  const auto bytes = file.ReadAll(LongestNote);
  if (!bytes) return bytes.Error() == Status::BadBufferSize ? Status::VolumeCorrupted : bytes.Error();
  return ParseReplacementNote(*bytes);
}

// The mark of a reset's making that says nothing is Status::VolumeCorrupted, as a note is.
Result<String> ReadMark(File& file) {
  constexpr size_t LongestMark = 1024;
  const auto bytes = file.ReadAll(LongestMark);
  if (!bytes) return bytes.Error() == Status::BadBufferSize ? Status::VolumeCorrupted : bytes.Error();
  return ParseFolderMark(*bytes);
}

Result<File> OpenFolder(const File& directory, StringView folder) {
  if (folder.empty()) return directory.Open(u".");
  return directory.Open(folder.size() == 1 ? folder : folder.substr(0, folder.size() - 1));
}

// A note is written only once its temporary file is whole, so the temporary file is the truth. What has the name is the
// older file, or what FAT leaves of one whose delete was cut: an entry still opening under the name, on clusters that
// are already free and that the next file written may take. It goes before the only whole copy takes the name.
Status FinishFrom(const File& directory, StringView folder, File& temporary, const ReplacementNote& note) {
  auto named = directory.OpenForWriting(TRY(Format(u"%s%s", folder, note.Name)));
  if (!named && named.Error() != Status::NotFound) return named.Error();
  if (named) {
    if (TRY(named->Info()).IsDirectory()) return Status::AccessDenied;
    TRY(std::move(*named).Delete());
  }
  return temporary.Rename(note.Name, note.Attributes);
}

// A temporary file without a note, or with one that a reset has torn, was never finished, and the older file is still
// whole. What cannot be told now, as when the medium fails or memory is short, stays as it is: the temporary file may
// be the only copy.
Status SettleLeftover(const File& directory, StringView folder, int number) {
  auto note = OpenLeftover(directory, folder, NotePattern, number);
  if (!note && note.Error() != Status::NotFound) return note.Error();
  auto temporary = OpenLeftover(directory, folder, TemporaryPattern, number);
  if (!temporary && temporary.Error() != Status::NotFound) return temporary.Error();
  if (temporary) {
    auto target = note ? ReadNote(*note) : Result<ReplacementNote>{Status::NotFound};
    if (!target && target.Error() != Status::NotFound && target.Error() != Status::VolumeCorrupted) {
      return target.Error();
    }
    TRY(target ? FinishFrom(directory, folder, *temporary, *target) : std::move(*temporary).Delete());
  }
  return note ? std::move(*note).Delete() : Status::Success;
}

// Best effort: what cannot be settled now stays as it is, for the next time. Says whether nothing is left. A folder
// that is gone has nothing left in it.
bool SettleLeftovers(const File& directory, StringView folder) {
  auto listed = OpenFolder(directory, folder);
  if (!listed) return listed.Error() == Status::NotFound;
  const auto entries = listed->ListDirectory();
  if (!entries) return false;
  const auto onVolume = FolderOnVolume(directory, folder);
  const std::optional<uint64_t> key = onVolume ? std::optional{FolderKey(onVolume->View())} : std::nullopt;
  std::array<bool, LeftoverNumbers> settled{};
  bool allSettled = true;
  for (const FileEntry& entry : *entries) {
    const auto number = LeftoverNumber(entry);
    if (number && !IsLive(directory, *number, key) && !std::exchange(settled[*number], true)) {
      allSettled &= !IsError(SettleLeftover(directory, folder, *number));
    }
  }
  return allSettled;
}

Result<File> OpenRoot(const File& any) { return any.OpenForWriting(u"\\"); }

// Before anything on the volume grows: a file left on free clusters by a cut delete must go before another file can
// take those clusters, or its delete would free that file's clusters too. A mark stays while its folder cannot be
// settled; one that a reset tore was written before anything in its folder, which then has nothing to settle.
void SettleMarkedFolders(const File& any) {
  auto root = OpenRoot(any);
  auto entries = root ? root->ListDirectory() : Result<List<FileEntry>>{root.Error()};
  if (!entries) return;
  for (const FileEntry& entry : *entries) {
    if (!IsLeftover(entry, MarkPattern) || IsLive(*root, NumberOf(entry))) continue;
    auto mark = root->OpenForWriting(entry.Name);
    if (!mark) continue;
    const auto folder = ReadMark(*mark);
    if (!folder && folder.Error() != Status::VolumeCorrupted) continue;
    if (folder) {
      const auto prefix = folder->empty() ? Result<String>{String{}} : Format(u"%s\\", folder->View());
      if (!prefix || !SettleLeftovers(*root, *prefix)) continue;
    }
    std::ignore = std::move(*mark).Delete();
  }
}

// The first number that no kind of leftover has, in the folder or among the root's marks: a user's file of such a
// name is left alone.
Result<int> FreeLeftoverNumber(const File& directory, StringView folder, const File& root) {
  for (int number = 0; number < LeftoverNumbers; ++number) {
    const auto isFree = [&](const File& in, StringView where, StringView pattern) -> Result<bool> {
      return in.Open(TRY(LeftoverPath(where, pattern, number))).Error() == Status::NotFound;
    };
    if (TRY(isFree(directory, folder, TemporaryPattern)) && TRY(isFree(directory, folder, NotePattern)) &&
        TRY(isFree(root, {}, MarkPattern))) {
      return number;
    }
  }
  return Status::DeviceError;
}

// Where `name` leads from a directory at `directory`, as the firmware resolves it: nothing above the root.
std::optional<String> PathFrom(const std::optional<String>& directory, StringView name) {
  const bool fromRoot = name.starts_with(u'\\');
  if (!directory && !fromRoot) return std::nullopt;
  auto path = String::From(fromRoot ? StringView{} : directory->View());
  if (!path) return std::nullopt;
  while (!name.empty()) {
    const StringView part = TakeUntil(name, u'\\');
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      const size_t slash = path->View().rfind(u'\\');
      if (path->empty()) return std::nullopt;
      path->Truncate(slash == StringView::npos ? 0 : slash);
    } else if ((!path->empty() && IsError(path->Append(u'\\'))) || IsError(path->Append(part))) {
      return std::nullopt;
    }
  }
  return std::move(*path);
}

// Of a name that a replacement is given: the folder part, with its backslash.
StringView FolderOf(StringView name) { return name.substr(0, name.rfind(u'\\') + 1); }

Result<String> FolderOnVolume(const File& directory, StringView folder) {
  auto path = PathFrom(directory.PathOnVolume(), folder);
  if (!path) return directory.PathOnVolume() ? Status::InvalidParameter : Status::OutOfResources;
  return std::move(*path);
}

// Before a replacement in the folder of that name, once it is known to lie on the volume.
Status SettleFolderOf(const File& directory, StringView name) {
  TRY(FolderOnVolume(directory, FolderOf(name)));
  SettleMarkedFolders(directory);
  SettleLeftovers(directory, FolderOf(name));
  return Status::Success;
}

// Without settling anything first.
Result<File> MakeDirectory(const File& parent, StringView name) {
  auto directory = TRY(parent.Create(name, uefi::FileAttribute::Directory));
  if (!TRY(directory.Info()).IsDirectory()) return Status::AccessDenied;
  return directory;
}

bool SameIgnoringCase(StringView a, StringView b) {
  return std::ranges::equal(a, b, {}, ToUpper<char16_t>, ToUpper<char16_t>);
}

}  // namespace

File& File::operator=(File&& other) noexcept {
  std::swap(file_, other.file_);
  std::swap(path_, other.path_);
  std::swap(volume_, other.volume_);
  return *this;
}

File::~File() {
  if (file_ != nullptr) file_->Close(file_);
}

// Whoever opens the volume, to read or to write, finds it as the settle leaves it: a file replaced at a cut is
// listed and opens under its name, whichever copy is whole, and no entry on free clusters is left for a write to take.
Result<File> File::OpenVolume(Handle volume) {
  auto* fileSystem = TRY(RequireProtocol<uefi::SimpleFileSystem>(volume));
  uefi::File* opened = nullptr;
  TRY(fileSystem->OpenVolume(fileSystem, &opened));
  File root{opened, String{}, volume};
  SettleMarkedFolders(root);
  return root;
}

Result<File> File::Open(StringView name) const { return OpenWith(name, uefi::FileMode::Read); }

Result<File> File::OpenForWriting(StringView name) const { return OpenWith(name, ReadWrite); }

Result<File> File::Create(StringView name, uint64_t attributes) const {
  return OpenWith(name, ReadWrite | uefi::FileMode::Create, attributes);
}

Result<File> File::CreateDirectory(StringView name) const {
  SettleMarkedFolders(*this);
  return MakeDirectory(*this, name);
}

Result<FileEntry> File::Info() const { return ParseFileInfo(TRY(GetInfo(uefi::FileInfo::Id))); }

Result<uefi::FileSystemInfo> File::VolumeInfo() const {
  return ReadAt<uefi::FileSystemInfo>(TRY(GetInfo(uefi::FileSystemInfo::Id)));
}

Result<std::optional<FileEntry>> File::ReadEntry() {
  for (size_t passed = 0; passed < MostDirectoryEntries; ++passed) {
    const auto bytes = TRY(FetchSized([this](size_t* size, void* data) { return file_->Read(file_, size, data); }));
    if (bytes.empty()) return std::nullopt;
    auto entry = TRY(ParseFileInfo(bytes));
    if (entry.Name != u"." && entry.Name != u"..") return entry;
  }
  return Status::VolumeCorrupted;
}

Result<List<FileEntry>> File::ListDirectory() {
  if (!TRY(Info()).IsDirectory()) return Status::InvalidParameter;
  TRY(SetPosition(0));
  List<FileEntry> entries;
  while (auto entry = TRY(ReadEntry())) {
    if (entries.size() == MostDirectoryEntries) return Status::VolumeCorrupted;
    TRY(entries.Append(std::move(*entry)));
  }
  return entries;
}

Status File::SetPosition(uint64_t position) { return file_->SetPosition(file_, position); }

Result<size_t> File::Read(MutableByteSpan bytes) {
  size_t size = bytes.size();
  if (size != 0) TRY(file_->Read(file_, &size, bytes.data()));
  return std::min(size, bytes.size());
}

Result<Buffer> File::ReadAll(size_t limit) {
  const FileEntry info = TRY(Info());
  if (info.IsDirectory()) return Status::InvalidParameter;
  if (info.Size > limit) return Status::BadBufferSize;
  auto contents = TRY(Buffer::Uninitialized(info.Size));
  TRY(SetPosition(0));
  if (TRY(Read(contents)) != contents.size()) return Status::VolumeCorrupted;
  return contents;
}

Status File::Write(ByteSpan bytes) {
  size_t size = bytes.size();
  if (size != 0) TRY(file_->Write(file_, &size, bytes.data()));
  return size == bytes.size() ? Status::Success : Status::VolumeFull;
}

Status File::Flush() { return file_->Flush(file_); }

Status File::Rename(StringView name, std::optional<uint64_t> attributes) {
  auto info = TRY(ReadAt<uefi::FileInfo>(TRY(GetInfo(uefi::FileInfo::Id))));
  info.Attribute = attributes.value_or(info.Attribute);
  const String terminated = TRY(String::From(name));
  info.Size = sizeof info + terminated.BytesWithTerminator().size();
  auto record = TRY(Buffer::CopyOf(BytesOf(info)));
  TRY(record.AppendAll(terminated.BytesWithTerminator()));
  return file_->SetInfo(file_, &uefi::FileInfo::Id, record.size(), record.data());
}

// The firmware reports a file that stays with a mere warning.
Status File::Delete() && {
  uefi::File* file = std::exchange(file_, nullptr);
  return file->Delete(file) == Status::Success ? Status::Success : Status::AccessDenied;
}

Result<File> File::OpenWith(StringView name, uint64_t mode, uint64_t attributes) const {
  const String terminated = TRY(String::From(name));
  uefi::File* opened = nullptr;
  TRY(file_->Open(file_, &opened, terminated.CString(), mode, attributes));
  return File{opened, PathFrom(path_, name), volume_};
}

Result<Buffer> File::GetInfo(const Guid& kind) const {
  return FetchSized([&](size_t* size, void* data) { return file_->GetInfo(file_, &kind, size, data); });
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : new_{std::exchange(other.new_, std::nullopt)},
      old_{std::move(other.old_)},
      note_{std::exchange(other.note_, std::nullopt)},
      mark_{std::exchange(other.mark_, std::nullopt)},
      name_{std::move(other.name_)},
      attributes_{other.attributes_},
      volume_{other.volume_},
      number_{std::exchange(other.number_, std::nullopt)} {}

FileReplacement::~FileReplacement() {
  bool gone = true;
  if (new_) gone &= !IsError(std::move(*new_).Delete());
  if (note_) gone &= !IsError(std::move(*note_).Delete());
  if (mark_ && gone) std::ignore = std::move(*mark_).Delete();
  // What could not be taken away is left as a cut leaves it, for the next settle.
  if (number_) LeaveLive(volume_, *number_);
}

Result<FileReplacement> FileReplacement::Begin(const File& directory, StringView name, uint64_t attributes) {
  TRY(SettleFolderOf(directory, name));
  return Start(directory, name, attributes);
}

Result<FileReplacement> FileReplacement::Start(const File& directory, StringView name, uint64_t attributes) {
  const StringView folder = FolderOf(name);
  const String folderOnVolume = TRY(FolderOnVolume(directory, folder));
  FileReplacement replacement;
  replacement.name_ = TRY(String::From(name.substr(folder.size())));
  replacement.attributes_ = attributes;
  auto old = directory.OpenForWriting(name);
  if (old.Error() != Status::NotFound) {
    replacement.old_ = TRY(std::move(old));
    if (TRY(replacement.old_->Info()).IsDirectory()) return Status::AccessDenied;
  }
  const File root = TRY(OpenRoot(directory));
  const int number = TRY(FreeLeftoverNumber(directory, folder, root));
  TRY(EnterLive(root.Volume(), number, folderOnVolume.View()));
  replacement.volume_ = root.Volume();
  replacement.number_ = number;
  replacement.mark_ = TRY(CreateNew(root, TRY(LeftoverPath({}, MarkPattern, number)), ReplacementMarks));
  TRY(replacement.mark_->Write(TRY(EncodeFolderMark(folderOnVolume))));
  TRY(replacement.mark_->Flush());
  replacement.new_ = TRY(CreateNew(directory, TRY(LeftoverPath(folder, TemporaryPattern, number)), ReplacementMarks));
  if (replacement.old_) {
    replacement.note_ = TRY(CreateNew(directory, TRY(LeftoverPath(folder, NotePattern, number)), ReplacementMarks));
  }
  return replacement;
}

Status FileReplacement::Commit() {
  TRY(new_->Flush());
  if (!old_) {
    TRY(new_->Rename(name_, attributes_));
    const Status flushed = std::exchange(new_, std::nullopt)->Flush();
    std::ignore = std::move(*std::exchange(mark_, std::nullopt)).Delete();
    LeaveLive(volume_, *std::exchange(number_, std::nullopt));
    return flushed;
  }
  TRY(note_->Write(TRY(EncodeReplacementNote(name_, attributes_))));
  TRY(note_->Flush());
  TRY(std::move(*std::exchange(old_, std::nullopt)).Delete());
  // From here on the new file is the only copy. If it cannot be given its name, it stays with its note, and the next
  // replacement in the folder names it.
  File only = *std::exchange(new_, std::nullopt);
  File note = *std::exchange(note_, std::nullopt);
  File mark = *std::exchange(mark_, std::nullopt);
  // Whatever this leaves now is for the next settle, which nothing here starts.
  LeaveLive(volume_, *std::exchange(number_, std::nullopt));
  TRY(only.Rename(name_, attributes_));
  TRY(only.Flush());
  if (!IsError(std::move(note).Delete())) std::ignore = std::move(mark).Delete();
  return Status::Success;
}

void FileReplacements::SettleVolume(const File& any) {
  if (!std::exchange(volumeSettled_, true)) SettleMarkedFolders(any);
}

Status FileReplacements::SettleFolder(const File& directory, StringView name) {
  String folder = TRY(FolderOnVolume(directory, FolderOf(name)));
  SettleVolume(directory);
  if (std::ranges::any_of(settledFolders_,
                          [&](const String& settled) { return SameIgnoringCase(settled.View(), folder.View()); })) {
    return Status::Success;
  }
  TRY(settledFolders_.Append(std::move(folder)));
  SettleLeftovers(directory, FolderOf(name));
  return Status::Success;
}

Result<String> FileReplacements::NameOf(const File& directory, StringView name) const {
  const auto path = PathFrom(directory.PathOnVolume(), name);
  const auto& base = directory_.PathOnVolume();
  if (!path || !base) return String::From(name);
  const StringView shown = path->View();
  const StringView from = base->View();
  if (from.empty()) return String::From(shown);
  if (shown.size() > from.size() && shown[from.size()] == u'\\' &&
      SameIgnoringCase(shown.substr(0, from.size()), from)) {
    return String::From(shown.substr(from.size() + 1));
  }
  return Format(u"\\%s", shown);
}

Result<File*> FileReplacements::Add(const File& directory, StringView name, uint64_t attributes) {
  TRY(SettleFolder(directory, name));
  String shown = TRY(NameOf(directory, name));
  files_.RemoveIf([&](const Entry& entry) { return SameIgnoringCase(entry.Name.View(), shown.View()); });
  auto replacement = TRY(FileReplacement::Start(directory, name, attributes));
  Entry entry{std::move(shown), TRY(Make<FileReplacement>(std::move(replacement)))};
  File* const contents = &entry.Replacement->Contents();
  TRY(files_.Append(std::move(entry)));
  return contents;
}

Result<File> FileReplacements::CreateDirectory(const File& parent, StringView name) {
  SettleVolume(parent);
  return MakeDirectory(parent, name);
}

Status FileReplacements::Commit(List<String>& replaced) {
  for (Entry& entry : files_) {
    TRY(entry.Replacement->Commit());
    TRY(replaced.Append(std::move(entry.Name)));
  }
  files_.Clear();
  return Status::Success;
}

Status WriteWholeFile(const File& directory, StringView name, ByteSpan contents) {
  auto replacement = TRY(FileReplacement::Begin(directory, name));
  TRY(replacement.Contents().Write(contents));
  return replacement.Commit();
}

bool MatchWildcard(StringView pattern, StringView name) {
  for (; !name.empty() && !pattern.empty(); pattern.remove_prefix(1), name.remove_prefix(1)) {
    if (pattern[0] == u'*') {
      pattern.remove_prefix(1);
      while (!name.empty() && !MatchWildcard(pattern, name)) name.remove_prefix(1);
      return !name.empty() || pattern.empty();
    }
    if (pattern[0] != u'?' && ToUpper(pattern[0]) != ToUpper(name[0])) return false;
  }
  return name.empty() && pattern.empty();
}

}  // namespace tavrel
