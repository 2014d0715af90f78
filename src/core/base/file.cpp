#include "core/base/file.h"

#include "core/base/format.h"
#include "core/base/protocol.h"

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

// One that an interrupted run has left may be somebody's only copy, so it is not reused.
Result<File> CreateTemporaryFile(const File& directory, StringView besidePath, uint64_t attributes) {
  constexpr int Attempts = 100;
  const StringView folder = besidePath.substr(0, besidePath.rfind(u'\\') + 1);
  for (int number = 0; number < Attempts; ++number) {
    const String name = TRY(Format(u"%sTAVREL%02d.TMP", folder, number));
    if (directory.Open(name).Error() == Status::NotFound) return CreateNew(directory, name, attributes);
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

Status File::Rename(StringView name) {
  auto info = TRY(ReadAt<uefi::FileInfo>(TRY(GetInfo(uefi::FileInfo::Id))));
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
    : new_{std::exchange(other.new_, std::nullopt)}, old_{std::move(other.old_)}, name_{std::move(other.name_)} {}

FileReplacement::~FileReplacement() {
  if (new_) std::move(*new_).Delete();
}

Result<FileReplacement> FileReplacement::Begin(const File& directory, StringView name, uint64_t attributes) {
  FileReplacement replacement;
  auto old = directory.OpenForWriting(name);
  if (old.Error() == Status::NotFound) {
    replacement.new_ = TRY(CreateNew(directory, name, attributes));
    return replacement;
  }
  replacement.old_ = TRY(std::move(old));
  if (TRY(replacement.old_->Info()).IsDirectory()) return Status::AccessDenied;
  replacement.name_ = TRY(String::From(name.substr(name.rfind(u'\\') + 1)));
  replacement.new_ = TRY(CreateTemporaryFile(directory, name, attributes));
  return replacement;
}

Status FileReplacement::Commit() {
  TRY(new_->Flush());
  if (!old_) {
    new_.reset();
    return Status::Success;
  }
  TRY(std::move(*old_).Delete());
  // From here on the new file is the only copy, and stays even if it cannot be given its name.
  File only = *std::exchange(new_, std::nullopt);
  TRY(only.Rename(name_));
  return only.Flush();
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
