// Reports what start-up has set up, and writes a line on the text screen.
#include "base/protocol.h"
#include "core/hii/languages.h"
#include "core/hii/strings.h"
#include "core/setup_data/section.h"
#include "display/text_screen/post_messages.h"
#include "platform/hardware.h"
#include "protocols/post_manager.h"
#include "resources/string_ids.h"
#include "tests/vm/probe.h"
#include "uefi/form_browser2.h"
#include "uefi/simple_text_output.h"

namespace tavrel {
namespace {

Status ReportFormBrowsers() {
  for (const Handle handle : TRY(LocateHandles(uefi::FormBrowser2::Id))) {
    // A browser counts as ours if its handle also carries a PostManagerProtocol.
    Report("form browser: %a", HandleProtocol<PostManagerProtocol>(handle) != nullptr ? "ours" : "another driver's");
  }
  return Status::Success;
}

// In hexadecimal, since the log is ASCII.
Status ReportTextInEachLanguage(StringId id) {
  // Has to come first, as the loop runs over the table that it builds.
  TRY(BuildLanguageTable());
  for (const Language& language : gLanguageTable) {
    const String text = TRY(HiiGetString(gHiiHandle, id, language.Code));
    DebugPrint(DebugLevel::Info, "in %a: ", language.Code);
    // Four digits for each UTF-16 unit keep the text readable without separators: "On" becomes
    // 004f006e. The empty Report then ends the line.
    for (const char16_t character : text.View()) DebugPrint(DebugLevel::Info, "%04x", character);
    Report("");
  }
  return Status::Success;
}

}  // namespace

Status RunProbe() {
  Report("setup data: %d variables", gSetupData.Variables.size());
  Report("ACPI base: %x", PciReadConfig16({0, 31, 0}, 0x40));
  TRY(ReportFormBrowsers());
  TRY(ReportTextInEachLanguage(Str::Enabled));

  RedrawPostScreen();
  // Counted from 0, the 25 characters fill columns 100 to 124 of row 38, so the text screen needs
  // at least 125 columns and 39 rows to show them all.
  WriteTextAt(100, 38, u"Written in the far corner",
              uefi::TextAttribute(uefi::TextColor::Yellow, uefi::TextColor::Blue));
  MarkAllTextRowsDirty();
  FlushTextScreen();
  return Status::Success;
}

}  // namespace tavrel
