#include "online/helpora/attachment.h"

#include "base/debug.h"
#include "base/format.h"
#include "resources/string_ids.h"
#include "ui/dialogs/file_browser.h"
#include "ui/feature_page.h"
#include "ui/popups/popup_frame.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

Status TellTooLarge(uint64_t size) {
  const String message = TRY(Format(u"%s %ld %s", ProgramString(Str::HelporaFileTooLarge).View(), size,
                                    ProgramString(Str::HelporaBytes).View()));
  return ShowMessageBox(ProgramString(Str::HelporaAttachFile), message).Error();
}

class AttachPage final : public PopupFrame, FileBrowserClient {
 public:
  explicit AttachPage(std::optional<AttachedFile>& chosen) : chosen_{chosen} {}

  Status Initialize() {
    SetTitle(ProgramString(Str::HelporaAttachFile));
    return browser_.Initialize();
  }

  Status Draw() override {
    TRY(PopupFrame::Draw());
    return browser_.Draw();
  }

  Response HandleAction(Action& action) override {
    const Response frame = PopupFrame::HandleAction(action);
    return Taken(frame) ? frame : browser_.HandleAction(action);
  }

 private:
  // Only what can be attached is offered. What cannot be opened where it lies, such as a long name deep in folders,
  // is said in the log.
  void DirectoryChanged(const File& directory, List<FileEntry>& entries) override {
    entries.RemoveIf([&](const FileEntry& entry) {
      if (entry.IsDirectory()) return false;
      const auto opened = directory.Open(entry.Name);
      if (!opened)
        DebugPrint(DebugLevel::Error, "attachments: %s cannot be opened: %r\n", entry.Name.View(), opened.Error());
      return !opened;
    });
  }

  Status Load(File& file) override {
    const Status status = Read(file);
    // A read of a large file can take a while.
    if (IsError(status)) std::ignore = RunOutcomeBox({Str::HelporaAttachFile, Str::CannotOpenFile});
    return status;
  }

  Status Read(File& file) {
    FileEntry info = TRY(file.Info());
    if (info.Size > LargestAttachment) return TellTooLarge(info.Size);
    Buffer data = TRY(file.ReadAll(LargestAttachment));
    if (!data.empty()) chosen_ = AttachedFile{std::move(info.Name), std::move(data)};
    return Status::Success;
  }

  std::optional<AttachedFile>& chosen_;
  FileBrowser browser_{*this, {.MessageTitle = Str::HelporaAttachFile}};
};

}  // namespace

std::optional<AttachedFile> AttachHelporaFile() {
  std::optional<AttachedFile> chosen;
  RunFeaturePage<AttachPage>(chosen);
  return chosen;
}

}  // namespace tavrel
