// Pictures of every tab, the help, the save and defaults questions and the board's own pages, on both screens and in
// four languages, for a person to look at: build/host/tests/contact_sheets writes
// build/screens/sheets/SCREEN-LANGUAGE/NN-NAME.png. It fails where a page cannot be reached.
#include <filesystem>

#include "core/hii/languages.h"
#include "sim/display.h"
#include "sim/picture.h"
#include "sim/variables.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

struct Sheet {
  std::string Screen;
  std::string Language;
};

class ContactSheets : public SetupTest, public testing::WithParamInterface<Sheet> {
 protected:
  void Take(const std::string& name) {
    const auto folder =
        std::filesystem::path{SOURCE_DIR} / "build/screens/sheets" / (GetParam().Screen + "-" + GetParam().Language);
    std::filesystem::create_directories(folder);
    char number[8];
    std::snprintf(number, sizeof number, "%02zu-", ++taken_);
    sim::SavePng(sim::Screen(), folder / (number + name + ".png"));
  }

  size_t taken_ = 0;
};

TEST_P(ContactSheets, OfEveryTabAndTheBoardsPages) {
  setup_.Scenario = "screen = " + GetParam().Screen;
  const std::string& language = GetParam().Language;
  sim::PutVariable(PlatformLangVariable,
                   ByteSpan{reinterpret_cast<const uint8_t*>(language.c_str()), language.size() + 1});
  OpenSetup();
  for (int tab = 0; tab < 8; ++tab) {
    Take("tab" + std::to_string(tab));
    Press(ScanCode::Right);
  }
  Press(ScanCode::F1);
  Take("help");
  Press({sim::Enter, ScanCode::F10});
  Take("save");
  Press({ScanCode::Escape, ScanCode::F9});
  Take("defaults");
  Press(ScanCode::Escape);
  // The board's pages open from their rows, by position, for the rows are named in the language shown. A page keeps
  // its focus between visits, so that the rows are counted on from the last one.
  for (const auto& [tab, row, name] :
       {std::tuple{3, 0, "boarvix"}, {3, 1, "guardel"}, {3, 5, "profiles"}, {4, 1, "fanquil"}}) {
    for (int step = 0; step < tab; ++step) Press(ScanCode::Right);
    for (int step = 0; step < row; ++step) Press(ScanCode::Down);
    Press(sim::Enter);
    Take(name);
    Press(ScanCode::Escape);
    for (int step = 0; step < tab; ++step) Press(ScanCode::Left);
  }
  // Last, for it keeps Esc for its own fields.
  for (int step = 0; step < 3; ++step) Press(ScanCode::Right);
  for (int step = 0; step < 2; ++step) Press(ScanCode::Down);
  Press(sim::Enter);
  Take("helpora");
  EXPECT_EQ(taken_, 16u);
}

INSTANTIATE_TEST_SUITE_P(All, ContactSheets,
                         testing::Values(Sheet{"1920x1080", "en-US"}, Sheet{"1920x1080", "de-DE"},
                                         Sheet{"1920x1080", "ru-RU"}, Sheet{"1920x1080", "ja-JP"},
                                         Sheet{"1024x768", "en-US"}, Sheet{"1024x768", "de-DE"},
                                         Sheet{"1024x768", "ru-RU"}, Sheet{"1024x768", "ja-JP"}),
                         [](const auto& info) {
                           std::string name = info.param.Screen + "_" + info.param.Language;
                           std::ranges::replace(name, '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tavrel
