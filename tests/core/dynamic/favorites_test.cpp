/*
 * Takes the marking of setup questions as favorites from a key press or click to the stored
 * variable and back. The first two tests work on the setup screen, one of them across a reset. The
 * last works below it, with a variable stored beforehand and a protocol table that is taken away
 * and installed again later. The marks are stored as a packed list of 16-bit numbers.
 */
#include "core/dynamic/favorites.h"

#include "core/setup_data/tables.h"
#include "protocols/board_variables.h"
#include "protocols/setup_favorites.h"
#include "tests/core/dynamic/dynamic_test.h"

namespace tavrel {
namespace {

using testing::ElementsAre;
using Favorites = DynamicTest;

constexpr VariableName Marks{u"SetupFavorite", BoardVendorVariableGuid};

TEST_F(Favorites, AMarkSurvivesASaveAndAReset) {
  Boot([&] {
    OpenSetup();
    GoTo(u"Boot");
    Focus(u"Fast Boot");
    Press(ScanCode::F5);
    EXPECT_TRUE(ScreenShows(u"Add to Favorite"));
    Focus(u"Num");
    Press(ScanCode::F5);  // This one cannot be a favorite.
    EXPECT_EQ(SaveAndReset(), sim::State::Reset);
  });
  // One mark takes two bytes, so the size also shows that F5 on the second row stored nothing.
  EXPECT_EQ(sim::VariableValue(Marks).size(), sizeof(uint16_t));

  OpenSetup();
  GoTo(u"Main", {u"My Favorite"});
  EXPECT_THAT(Rows(), ElementsAre(testing::_, u"Fast Boot"));
  Press(ScanCode::F5);
  EXPECT_TRUE(ScreenShows(u"Remove from Favorite"));
  EXPECT_FALSE(ScreenShows(u"Fast Boot"));
  SaveAndReset();
  EXPECT_EQ(sim::FindVariable(Marks), nullptr);
}

TEST_F(Favorites, TheButtonsMarkAndLeadThereAndBack) {
  OpenSetup();
  GoTo(u"Boot");
  Focus(u"Fast Boot");
  const Rect tab = *FindText(u"My Favorite");
  Click({840, tab.Center().Y});  // The star.
  Click(tab.Center());
  EXPECT_EQ(PageTitle(), u"My Favorite");
  EXPECT_EQ(FocusedPrompt(), u"Fast Boot");
  Click(tab.Center());
  EXPECT_EQ(PageTitle(), u"Boot");
}

TEST_F(Favorites, TheStoredMarksOutliveAMissingTableAndFitALateOne) {
  const Bytes stored{1, 0, 0x2C, 1, 0xFF, 0xFF};  // 1, 300 and 65535
  sim::PutVariable(Marks, stored);
  OpenSetupAfter([] {
    const Handle board = Must(LocateHandles(SetupFavoriteProtocol::Id))[0];
    Must(UninstallProtocol(board, *HandleProtocol<SetupFavoriteProtocol>(board)));
  });
  Must(SaveSetupFavorites());
  EXPECT_EQ(sim::VariableValue(Marks), stored);

  ControlRecord question = gPageList[FavoritesPage].Controls.back();
  // Both are static because the installed protocol is this very object and stays in use after the
  // install. The table points at the entry, so the entry can be filled in afterwards.
  static FavoriteEntry entry;
  static const SetupFavoriteProtocol Table{&entry, 1};
  // 300 is the second of the stored marks, 0x2C + 0x100.
  entry = {question.Prompt, 300};
  Must(InstallOnNewHandle(Table));
  EXPECT_EQ(IsFavorite(question), true);
  question.Hii = gHiiHandle;
  EXPECT_EQ(IsFavorite(question), std::nullopt) << "the same string id in another package";
}

}  // namespace
}  // namespace tavrel
