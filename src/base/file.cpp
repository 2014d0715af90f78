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

std::optional<int> LeftoverNumber(const FileEntry& entry) {
  if (!IsLeftover(entry, TemporaryPattern) && !IsLeftover(entry, NotePattern)) return std::nullopt;
  const StringView name = entry.Name;
  return (name[NumberAt] - u'0') * 10 + (name[NumberAt + 1] - u'0');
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

// Best effort: what cannot be settled now stays as it is, for the next time.
void SettleLeftovers(const File& directory, StringView folder) {
  auto listed = OpenFolder(directory, folder);
  const auto entries = listed ? listed->ListDirectory() : Result<List<FileEntry>>{listed.Error()};
  if (!entries) return;
  std::array<bool, LeftoverNumbers> settled{};
  for (const FileEntry& entry : *entries) {
    const auto number = LeftoverNumber(entry);
    if (number && !std::exchange(settled[*number], true)) std::ignore = SettleLeftover(directory, folder, *number);
  }
}

// The first number that neither kind of leftover has: a user's file of such a name is left alone.
Result<int> FreeLeftoverNumber(const File& directory, StringView folder) {
  for (int number = 0; number < LeftoverNumbers; ++number) {
    const auto isFree = [&](StringView pattern) -> Result<bool> {
      return directory.Open(TRY(LeftoverPath(folder, pattern, number))).Error() == Status::NotFound;
    };
    if (TRY(isFree(TemporaryPattern)) && TRY(isFree(NotePattern))) return number;
  }
  return Status::DeviceError;
}

}  // namespace

File& File::operator=(File&& other) noexcept {
  std::swap(file_, other.file_);
  return *this;
}

File::~File() {
  if (file_ != nullptr) file_->Close(file_);
}

Result<File> File::OpenVolume(Handle volume) {
  auto* fileSystem = TRY(RequireProtocol<uefi::SimpleFileSystem>(volume));
  uefi::File* root = nullptr;
  TRY(fileSystem->OpenVolume(fileSystem, &root));
  return File{root};
}

Result<File> File::Open(StringView name) const { return OpenWith(name, uefi::FileMode::Read); }

Result<File> File::OpenForWriting(StringView name) const { return OpenWith(name, ReadWrite); }

Result<File> File::Create(StringView name, uint64_t attributes) const {
  return OpenWith(name, ReadWrite | uefi::FileMode::Create, attributes);
}

Result<File> File::CreateDirectory(StringView name) const {
  auto directory = TRY(OpenWith(name, ReadWrite | uefi::FileMode::Create, uefi::FileAttribute::Directory));
  if (!TRY(directory.Info()).IsDirectory()) return Status::AccessDenied;
  return directory;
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
  return File{opened};
}

Result<Buffer> File::GetInfo(const Guid& kind) const {
  return FetchSized([&](size_t* size, void* data) { return file_->GetInfo(file_, &kind, size, data); });
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : new_{std::exchange(other.new_, std::nullopt)},
      old_{std::move(other.old_)},
      note_{std::exchange(other.note_, std::nullopt)},
      name_{std::move(other.name_)},
      attributes_{other.attributes_} {}

FileReplacement::~FileReplacement() {
  if (new_) std::ignore = std::move(*new_).Delete();
  if (note_) std::ignore = std::move(*note_).Delete();
}

Result<FileReplacement> FileReplacement::Begin(const File& directory, StringView name, uint64_t attributes) {
  const StringView folder = name.substr(0, name.rfind(u'\\') + 1);
  SettleLeftovers(directory, folder);
  FileReplacement replacement;
  replacement.name_ = TRY(String::From(name.substr(folder.size())));
  replacement.attributes_ = attributes;
  auto old = directory.OpenForWriting(name);
  if (old.Error() != Status::NotFound) {
    replacement.old_ = TRY(std::move(old));
    if (TRY(replacement.old_->Info()).IsDirectory()) return Status::AccessDenied;
  }
  const int number = TRY(FreeLeftoverNumber(directory, folder));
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
    return std::exchange(new_, std::nullopt)->Flush();
  }
  TRY(note_->Write(TRY(EncodeReplacementNote(name_, attributes_))));
  TRY(note_->Flush());
  TRY(std::move(*std::exchange(old_, std::nullopt)).Delete());
  // From here on the new file is the only copy. If it cannot be given its name, it stays with its note, and the next
  // replacement in the folder names it.
  File only = *std::exchange(new_, std::nullopt);
  File note = *std::exchange(note_, std::nullopt);
  TRY(only.Rename(name_, attributes_));
  TRY(only.Flush());
  std::ignore = std::move(note).Delete();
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
