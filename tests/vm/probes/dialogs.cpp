// Runs the dialogs of the feature pages: the file browser to load a file and to save it again, and then a box.
#include "base/format.h"
#include "resources/string_ids.h"
#include "tests/vm/probe.h"
#include "ui/dialogs/button_message_box.h"
#include "ui/dialogs/file_browser.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

// Load keeps the file's bytes in contents_ and Save writes them out again, so one Copier has to
// serve both browsers, with Load first.
class Copier final : public FileBrowserClient {
 public:
  Result<List<String>> Describe(const File&, const FileEntry& entry) override {
    List<String> lines;
    TRY(lines.Append(TRY(Format(u"Size : %d bytes", entry.Size))));
    return lines;
  }
  Status Load(File& file) override {
    contents_ = TRY(file.ReadAll(LargestFile));
    return Status::Success;
  }
  Status Save(File& file) override {
    TRY(file.Write(contents_));
    // The bytes have already gone to the file when the box asks. The answer only decides which
    // status the browser gets: Success for yes, Aborted for no.
    const bool keep = TRY(ShowButtonMessageBox({.Title = u"Copy", .Text = u"Keep it?", .Buttons = ButtonSet::YesNo}));
    return keep ? Status::Success : Status::Aborted;
  }

 private:
  static constexpr size_t LargestFile = 1000;
  Buffer contents_;
};

Status ShowItems() {
  String items;
  for (int item = 1; item <= 6; ++item) {
    TRY(items.Append(
        TRY(Format(u"%d. Improves the training of memory modules, and shortens the time to boot.\n", item))));
  }
  // Error() drops which button was pressed, so the probe's status tells only whether the box
  // itself worked.
  return ShowButtonMessageBox({u"Update", items, u"Firmware version P1.30", 4, ButtonSet::UpdateCancel}).Error();
}

}  // namespace

Status RunProbe() {
  // Lives until RunProbe returns, so the feature screen is there for both browsers and for the box
  // after them.
  const FeatureScreen screen;
  TRY(screen.Started());
  Copier copier;
  for (const FileBrowserMode mode : {FileBrowserMode::Load, FileBrowserMode::Save}) {
    const auto browser = TRY(Make<FileBrowser>(copier, FileBrowserOptions{mode, u"*.BIN", Str::Files}));
    TRY(browser->Initialize());
    Report("browser is ready");
    TRY(RunModal(*browser));
  }
  return ShowItems();
}

}  // namespace tavrel
