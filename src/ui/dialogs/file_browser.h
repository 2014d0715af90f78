#pragma once

#include "core/hii/strings.h"
#include "ui/dialogs/directory_walk.h"
#include "ui/dialogs/panel_list.h"
#include "ui/widgets/edit_box.h"

namespace tavrel {

// What files mean to the feature that asks for one.
class FileBrowserClient {
 public:
  // After each change of directory. It may take entries out of the list.
  virtual void DirectoryChanged(const File& /*directory*/, List<FileEntry>& /*entries*/) {}
  // Lines about the highlighted file.
  virtual Result<List<String>> Describe(const File& /*directory*/, const FileEntry&) { return List<String>{}; }

  // Either one keeps the dialog open by failing, and tells the user why itself.
  // The file to save into is empty, and takes the place of an older one only after a success.
  virtual Status Save(File&) { return Status::Unsupported; }
  virtual Status Load(File&) { return Status::Unsupported; }

 protected:
  ~FileBrowserClient() = default;
};

enum class FileBrowserMode : bool { Load, Save };

struct FileBrowserOptions {
  FileBrowserMode Mode = FileBrowserMode::Load;
  // Other files are not listed. Its extension is added to a name that needs one. The text stays the caller's.
  StringView Filter = u"*.*";
  StringId MessageTitle = NoString;
};

// The file dialog of the feature pages. It covers most of the screen, and its owner draws what is around it.
class FileBrowser : public UiObject {
 public:
  FileBrowser(FileBrowserClient& client, const FileBrowserOptions& options) : client_{client}, options_{options} {}
  Status Initialize();

  Status Draw() override;
  // Finished after a successful save or load, and when the user leaves.
  Response HandleAction(Action& action) override;

 private:
  // In the order in which Tab visits them.
  enum class Focus : uint8_t { Volume, Files, Name, Ok, Exit };
  struct ButtonSlot {
    GraphicButton* Button;
    Focus Place;
  };

  std::array<ButtonSlot, 3> Buttons();
  void SetFocus(Focus focus);
  Focus NextFocus() const;
  Response HandleKey(Action& action);
  Response HandlePointer(Action& action);
  Response HandleFileList(Action& action);
  Response Activate(Focus place);

  Status SelectVolume();
  Status FillFileList();
  void ShowSelection();
  // The name of the file that the list last put in the box, when it was too long for the box.
  StringView HighlightedLongName() const;
  Response ChooseEntry();

  Response Commit();
  Status SaveAs(StringView name);
  Status LoadFrom(StringView name);
  // Shows the message, and hands the status on. Most tell how a medium answered, which the user waited for.
  Status Tell(StringId message, Status status, Opened opened = Opened::AfterWait) const;
  Status TellNoVolume() const;

  FileBrowserClient& client_;
  FileBrowserOptions options_;
  DirectoryWalk walk_;
  List<FileEntry> entries_;
  std::optional<size_t> shown_;  // The entry whose name the list last put in the box.
  Focus focus_ = Focus::Volume;

  Layer face_;
  GraphicButton volumeButton_;
  PanelList files_;
  PanelList description_;
  EditBox name_;
  GraphicButton okButton_;
  GraphicButton exitButton_;
};

}  // namespace tavrel
