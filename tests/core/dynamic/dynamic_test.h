#pragma once

#include "base/protocol.h"
#include "core/dynamic/dynamic_page.h"
#include "core/expressions/conditions.h"
#include "core/hii/strings.h"
#include "core/setup_run.h"
#include "protocols/post_manager.h"
#include "tests/support/boot_test.h"
#include "tests/support/setup_test.h"

namespace tavrel {

// Setup on a machine with a disk, and the boot options that the test adds.
class DynamicTest : public SetupTest, public BootTest {
 protected:
  DynamicTest() {
    setup_.Scenario += "screen = 1024x768\n";
    SetTimeout(3);
  }

  // The prompts of the page on show, as many of them as hold the text.
  static std::vector<std::u16string> Rows(StringView text = {}) {
    std::vector<std::u16string> prompts;
    const PageRows rows = Must(ExpandDynamicPage(gSetupRun->CurrentPage));
    for (const ControlRecord& record : rows.Records) {
      const std::u16string prompt = GetHiiStringSafe(record.Hii, record.Prompt).CString();
      if (prompt.contains(text) && EvaluateControlCondition(record) != ConditionResult::Hidden)
        prompts.push_back(prompt);
    }
    return prompts;
  }

  // Starts the board, lets the test add its own drivers, and opens setup.
  void OpenSetupAfter(const std::function<void()>& addDrivers) {
    Must(StartDriver());
    addDrivers();
    sim::Start([] { LocateProtocol<PostManagerProtocol>()->RunPostToBootFlow(); });
    sim::Settle();
    Press(ScanCode::Delete);
  }
};

}  // namespace tavrel
