#include "ui/dialogs/file_browser.h"

#include "base/format.h"
#include "display/layers/screen.h"
#include "resources/artwork/dialogs.h"
#include "resources/string_ids.h"
#include "ui/dialogs/file_browser_face.h"
#include "ui/dialogs/volume_popup.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

constexpr size_t LongestName = 64;

Guid IconOf(const FileEntry& entry) {
  if (!entry.IsDirectory()) return *Art::FileBrowserFile;
  return entry.Name == ParentDirectoryName ? *Art::FileBrowserParent : *Art::FileBrowserFolder;
}

StringView WithoutOuterBlanks(StringView text) {
  text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

// A filter such as "*.*" has no extension to give.
Result<String> WithExtensionOf(StringView filter, StringView name) {
  const StringView extension = filter.substr(std::min(filter.find(u'.'), filter.size()));
  return extension.find_first_of(u"*?") == StringView::npos ? Format(u"%s%s", name, extension) : String::From(name);
}

Result<File> OpenPlainFile(const File& directory, StringView name) {
  auto file = TRY(directory.Open(name));
  if (TRY(file.Info()).IsDirectory()) return Status::NotFound;
  return file;
}

}  // namespace

Status FileBrowser::Initialize() {
  if (!gScreen) return Status::NotStarted;
  auto face = TRY(RenderFileBrowserFace());
  face_.Position = face.Bounds.Origin();
  face_.Mix = MixOpaque;
  face_.SetPixels(std::move(face.Pixels));

  TRY(DressVolumeButton(volumeButton_, face.VolumeButton));
  LabelVolumeButton(volumeButton_, ProgramString(Str::SelectDisk));
  files_.Place(face.Files);
  description_.Place(face.Description);
  description_.SetFocus(false);
  TRY(name_.Initialize(LongestName));
  name_.Place(face.NameBox);

  okButton_.SetImages(Theme->Images.MessageButton);
  okButton_.SetText(ProgramString(options_.Mode == FileBrowserMode::Save ? Str::FileSave : Str::FileLoad));
  okButton_.SetPosition(face.OkButton);
  exitButton_.SetImages(Theme->Images.MessageButton);
  exitButton_.SetText(ProgramString(Str::FileExit));
  exitButton_.SetPosition(face.ExitButton);
  SetFocus(Focus::Volume);
  return Status::Success;
}

Status FileBrowser::Draw() {
  face_.Raise();
  for (const ButtonSlot& slot : Buttons()) slot.Button->Draw();
  files_.Draw();
  description_.Draw();
  return name_.Draw();
}

Response FileBrowser::HandleAction(Action& action) {
  if (action.Code() == Code::Cancel) return Response::Finished;
  if (action.IsTicks()) return name_.HandleAction(action);
  return action.IsKey() ? HandleKey(action) : HandlePointer(action);
}

std::array<FileBrowser::ButtonSlot, 3> FileBrowser::Buttons() {
  return {{{&volumeButton_, Focus::Volume}, {&okButton_, Focus::Ok}, {&exitButton_, Focus::Exit}}};
}

void FileBrowser::SetFocus(Focus focus) {
  focus_ = focus;
  for (const auto& [button, place] : Buttons()) button->SetFocus(focus == place);
  files_.SetFocus(focus == Focus::Files);
  name_.SetFocus(focus == Focus::Name);
}

FileBrowser::Focus FileBrowser::NextFocus() const {
  if (focus_ == Focus::Volume && entries_.empty()) return Focus::Name;
  return focus_ == Focus::Exit ? Focus::Volume : static_cast<Focus>(std::to_underlying(focus_) + 1);
}

// Keys go by the focus, never to a button that the pointer happens to rest on.
Response FileBrowser::HandleKey(Action& action) {
  for (const ButtonSlot& slot : Buttons()) slot.Button->SetHovered(false);
  if (action.Code() == Code::NextField) {
    SetFocus(NextFocus());
    return Response::Consumed;
  }
  if (action.Code() == Code::Select) return Activate(focus_);
  return focus_ == Focus::Files ? HandleFileList(action) : name_.HandleAction(action);
}

Response FileBrowser::HandlePointer(Action& action) {
  auto response = Response::Ignored;
  for (const auto& [button, place] : Buttons()) {
    response = std::max(response, button->HandleAction(action));
    if (response == Response::Finished) return Activate(place);
  }
  if (action.Code() == Code::Click && action.PointsAt(name_.Bounds())) {
    SetFocus(Focus::Name);
    return name_.HandleAction(action);
  }
  // Another selection replaces the typed name, so the wheel counts only over the list.
  if (action.Pointer.Wheel != 0 && !action.PointsAt(files_.RowsArea())) return response;
  return std::max(response, HandleFileList(action));
}

Response FileBrowser::HandleFileList(Action& action) {
  if (entries_.empty()) return Response::Ignored;
  const size_t before = files_.Selected();
  const Response response = files_.HandleAction(action);
  if (files_.HasFocus()) SetFocus(Focus::Files);
  // A click on the highlighted file means that file, whatever has been typed since.
  if (files_.Selected() != before || response == Response::Finished) ShowSelection();
  return response == Response::Finished ? ChooseEntry() : response;
}

Response FileBrowser::Activate(Focus place) {
  SetFocus(place);
  switch (place) {
    case Focus::Volume: SelectVolume(); return Response::Consumed;
    case Focus::Files: ShowSelection(); return ChooseEntry();
    case Focus::Name:
    case Focus::Ok: SetFocus(Focus::Name); return Commit();
    case Focus::Exit: break;
  }
  return Response::Finished;
}

Status FileBrowser::SelectVolume() {
  const auto volumes =
      TRY(ListFileSystems(options_.Mode == FileBrowserMode::Save ? VolumeUse::Writing : VolumeUse::Reading));
  if (volumes.empty()) return TellNoVolume();
  const VolumeEntry& chosen = volumes[TRY(RunVolumePopup(volumes, volumeButton_.Bounds()))];
  if (const Status status = walk_.Open(chosen.Volume); IsError(status)) return Tell(Str::NoDisks, status);
  LabelVolumeButton(volumeButton_, chosen.Name);
  return FillFileList();
}

Status FileBrowser::FillFileList() {
  // Rows and entries must agree, even when memory runs out on the way.
  entries_.Clear();
  shown_.reset();
  files_.SetRows({});
  const ScopeExit show{[this] {
    SetFocus(entries_.empty() ? Focus::Name : Focus::Files);
    ShowSelection();
  }};

  auto entries = TRY(walk_.ReadDirectoryEntries(options_.Filter));
  client_.DirectoryChanged(walk_.Current(), entries);
  List<String> names;
  List<Guid> icons;
  for (const FileEntry& entry : entries) {
    TRY(names.Append(TRY(String::From(entry.Name))));
    TRY(icons.Append(IconOf(entry)));
  }
  if (entries.empty()) TRY(names.Append(ProgramString(Str::EmptyDirectory)));
  files_.SetRows(std::move(names), std::move(icons));
  entries_ = std::move(entries);
  return Status::Success;
}

void FileBrowser::ShowSelection() {
  description_.SetRows({});
  if (entries_.empty()) return name_.SetText({});
  const FileEntry& entry = entries_[files_.Selected()];
  if (entry.IsDirectory()) return;
  // The box takes no longer name, but the file it shows stays the one meant until the user types another.
  name_.SetText(entry.Name.size() <= LongestName ? entry.Name.View() : StringView{});
  shown_ = files_.Selected();
  description_.SetRows(client_.Describe(walk_.Current(), entry).ValueOr({}));
}

StringView FileBrowser::HighlightedLongName() const {
  if (!shown_ || *shown_ != files_.Selected() || *shown_ >= entries_.size()) return {};
  const FileEntry& entry = entries_[*shown_];
  return entry.Name.size() > LongestName ? entry.Name.View() : StringView{};
}

Response FileBrowser::ChooseEntry() {
  const FileEntry& entry = entries_[files_.Selected()];
  if (!entry.IsDirectory()) return Commit();
  if (const Status status = walk_.Enter(entry.Name); IsError(status)) {
    Tell(Str::CannotOpenFile, status);
  } else {
    FillFileList();
  }
  return Response::Consumed;
}

Response FileBrowser::Commit() {
  name_.EndEdit();
  const auto transfer = [this] {
    const StringView typed = WithoutOuterBlanks(name_.Text());
    const StringView name = typed.empty() ? HighlightedLongName() : typed;
    if (!walk_.IsOpen()) return Tell(Str::PleaseSelectDisk, Status::NotReady, Opened::ByKey);
    if (name.empty()) return Tell(Str::PleaseEnterFileName, Status::NotReady, Opened::ByKey);
    return options_.Mode == FileBrowserMode::Save ? SaveAs(name) : LoadFrom(name);
  };
  return IsError(transfer()) ? Response::Consumed : Response::Finished;
}

Status FileBrowser::SaveAs(StringView typed) {
  const String name =
      TRY(MatchWildcard(options_.Filter, typed) ? String::From(typed) : WithExtensionOf(options_.Filter, typed));
  if (OpenPlainFile(walk_.Current(), name)) {
    const auto answer = TRY(RunMessageBox({options_.MessageTitle, Str::OverwriteFile}, MessageBoxType::YesNoDefaultNo));
    if (answer != FirstButton) return Status::Aborted;
  }
  auto file = FileReplacement::Begin(walk_.Current(), name);
  if (!file) return Tell(Str::CannotWriteFile, file.Error());
  TRY(client_.Save(file->Contents()));
  const Status status = file->Commit();
  return IsError(status) ? Tell(Str::CannotWriteFile, status) : status;
}

Status FileBrowser::LoadFrom(StringView name) {
  auto file = OpenPlainFile(walk_.Current(), name);
  if (!file) file = OpenPlainFile(walk_.Current(), TRY(WithExtensionOf(options_.Filter, name)));
  return file ? client_.Load(*file) : Tell(Str::CannotOpenFile, file.Error());
}

// A stick with its write protection on is there, and the user is to know why it is not offered.
Status FileBrowser::TellNoVolume() const {
  const bool readOnly =
      options_.Mode == FileBrowserMode::Save && !ListFileSystems(VolumeUse::Reading).ValueOr({}).empty();
  return readOnly ? Tell(Str::DisksAreReadOnly, Status::WriteProtected) : Tell(Str::NoDisks, Status::NotFound);
}

Status FileBrowser::Tell(StringId message, Status status, Opened opened) const {
  std::ignore = RunMessageBox({options_.MessageTitle, message}, MessageBoxType::Ok, opened);
  return status;
}

}  // namespace tavrel
