#include "core/hii/languages.h"
#include "sim/buffers.h"
#include "sim/execution.h"
#include "tests/support/boot_test.h"
#include "tests/support/screen_text.h"

namespace tavrel {
namespace {

struct Words {
  const char* Language;
  StringView Title;
  StringView Question;
  StringView Progress;
};

// The board's memory check, a driver's boxes during POST, in the language that the user chose.
class MemoryCheck : public BootTest {
 protected:
  MemoryCheck() { setup_.Scenario = "memory.changed = yes"; }
};

TEST_F(MemoryCheck, AsksAndChecksInTheChosenLanguage) {
  const Words cases[] = {
      {"en-US", u"Memory check", u"The memory modules have changed. Check them now?", u"Checking module 1 of 2."},
      {"ru-RU", u"Проверка памяти", u"Модули памяти изменились. Проверить их сейчас?", u"Проверяется модуль 1 из 2."},
  };
  for (const Words& words : cases) {
    SCOPED_TRACE(words.Language);
    sim::PutVariable(PlatformLangVariable, sim::BytesWithTerminator(std::string{words.Language}));
    Boot([&] {
      PowerOn();
      EXPECT_TRUE(ScreenShows(words.Title) && ScreenShows(words.Question));
      Press(sim::Enter);
      EXPECT_TRUE(ScreenShows(words.Progress));
    });
  }
}

}  // namespace
}  // namespace tavrel
