#include "board/profiles/profile_file_dialog.h"

#include "base/debug.h"
#include "base/format.h"
#include "base/protocol.h"
#include "board/profiles/profile_file.h"
#include "resources/string_ids.h"
#include "ui/popups/popup_entry.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

// A file that ends before the name still says whose it is.
Result<ProfileFileHeader> ReadHeader(const File& directory, const FileEntry& entry) {
  ProfileFileHeader header{};
  auto file = TRY(directory.Open(entry.Name));
  if (TRY(file.Read(MutableBytesOf(header))) < offsetof(ProfileFileHeader, Name)) return Truncated;
  return header;
}

bool IsOurs(const ProfileFileHeader& header) {
  const auto* board = LocateProtocol<BoardInfoProtocol>();
  return board != nullptr && IsMadeBy(header, *board);
}

Status WriteProfile(File& file, const BoardInfoProtocol& board, StringView name) {
  TRY(file.Write(TRY(BuildProfileFile(board, TRY(Narrow(name)), TRY(PackUserDefault())))));
  return file.Flush();
}

// Each tells how the stick answered, which the user waited for.
void Tell(StringId message, StringId title = NoString) { std::ignore = RunOutcomeBox({title, message}); }

Status Refuse(StringId reason) {
  Tell(reason);
  return Status::InvalidParameter;
}

}  // namespace

Status ProfileFileDialog::Initialize() {
  SetTitle(ProgramString(mode_ == FileBrowserMode::Save ? Str::SaveProfileToDisk : Str::LoadProfileFromDisk));
  return browser_.Initialize();
}

Status ProfileFileDialog::Draw() {
  TRY(PopupFrame::Draw());
  return browser_.Draw();
}

Response ProfileFileDialog::HandleAction(Action& action) {
  if (const Response response = PopupFrame::HandleAction(action); Taken(response)) return response;
  files_.Written = false;
  const Response response = browser_.HandleAction(action);
  // Only now is the file in its place, so that the stick may go.
  if (response == Response::Finished && files_.Written) Tell(Str::ProfileSaved, Str::SaveProfileToDisk);
  return response;
}

// What is read and is another's, or too short to be anybody's, is hidden. A file that cannot be read at all may be
// ours: it stays, and its description says so.
void ProfileFileDialog::Files::DirectoryChanged(const File& directory, List<FileEntry>& entries) {
  entries.RemoveIf([&](const FileEntry& entry) {
    if (entry.IsDirectory()) return false;
    const auto header = ReadHeader(directory, entry);
    if (!header && header.Error() != Truncated) {
      DebugPrint(DebugLevel::Error, "profiles: %s cannot be read: %r\n", entry.Name.View(), header.Error());
    }
    return header ? !IsOurs(*header) : header.Error() == Truncated;
  });
}

Result<List<String>> ProfileFileDialog::Files::Describe(const File& directory, const FileEntry& entry) {
  const auto read = ReadHeader(directory, entry);
  if (!read) {
    List<String> lines;
    TRY(lines.Append(ProgramString(Str::CannotOpenFile)));
    return lines;
  }
  const ProfileFileHeader& header = *read;
  const std::pair<StringId, AsciiView> fields[] = {{Str::ProfileName, FieldText(header.Name)},
                                                   {Str::ProfileModel, FieldText(header.Model)},
                                                   {Str::ProfileFirmware, FieldText(header.FirmwareVersion)}};
  List<String> lines;
  for (const auto& [label, text] : fields)
    TRY(lines.Append(TRY(Format(u"%s : %a", ProgramString(label).View(), text))));
  return lines;
}

Status ProfileFileDialog::Files::Save(File& file) {
  const auto* board = TRY(RequireProtocol<BoardInfoProtocol>());
  const Secret name =
      TRY(PopupEntryString(Str::EnterProfileName, LongestProfileName, EntryKind::Plain, u"User Default"));
  const Status status = WriteProfile(file, *board, name.Text());
  Written = !IsError(status);
  if (!Written) Tell(Str::ProfileNotSaved, Str::SaveProfileToDisk);
  return status;
}

Status ProfileFileDialog::Files::Load(File& file) {
  const auto contents = file.ReadAll(LargestProfileFile);
  // Only a file too large for any profile tells something of its contents. A failed read stays unannounced.
  if (!contents)
    return contents.Error() == Status::BadBufferSize ? Refuse(Str::FileCorrupted) : Status::InvalidParameter;
  const auto profile = ParseProfileFile(*contents);
  if (!profile) return Refuse(Str::FileCorrupted);
  // The list hides such a file, but its name can be typed.
  if (!IsOurs(profile->Header)) return Refuse(Str::ForeignProfile);

  // It follows the read of the stick, as the refusals above do.
  const auto restore =
      RunMessageBox({NoString, Str::RestoreProfileQuestion}, MessageBoxType::YesNoDefaultNo, Opened::AfterWait);
  if (TRY(restore) != FirstButton) return Status::Aborted;
  if (IsError(RestoreUserDefault(profile->Settings))) return Refuse(Str::FileCorrupted);
  Tell(Str::ProfileFileRestored);
  return Status::Success;
}

}  // namespace tavrel
