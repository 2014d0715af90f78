#pragma once

#include "ui/dialogs/file_browser.h"
#include "ui/popups/popup_frame.h"

namespace tavrel {

// The page on which the settings are saved to a profile file, or loaded from one.
class ProfileFileDialog final : public PopupFrame {
 public:
  explicit ProfileFileDialog(FileBrowserMode mode) : mode_{mode}, browser_{files_, {mode, u"*.BIN"}} {}
  Status Initialize();

  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  struct Files final : FileBrowserClient {
    void DirectoryChanged(const File& directory, List<FileEntry>& entries) override;
    Result<List<String>> Describe(const File& directory, const FileEntry& entry) override;
    Status Save(File& file) override;
    Status Load(File& file) override;

    bool Written = false;
  };

  FileBrowserMode mode_;
  Files files_;
  FileBrowser browser_;
};

}  // namespace tavrel
