#pragma once

#include "core/setup_run.h"
#include "ui/application/favorite_buttons.h"
#include "ui/application/footer_button.h"
#include "ui/application/help_text.h"
#include "ui/application/page.h"
#include "ui/application/page_path.h"
#include "ui/application/page_tabs.h"
#include "ui/widgets/fading_balloon.h"

namespace tavrel {

// Which part of the screen has the keyboard, in the order in which Tab visits them.
enum class FocusArea : uint8_t { ItemList, HelpText, Language, Clock };

// One run of setup on the screen: the pages, and what surrounds them all.
class Application : public SetupRun, Pinned {
 public:
  // Needs the browser data and the graphical screen.
  Status Initialize(PageNumber startPage);
  // Until something sets Exit.
  void Run();

  // The loop takes the change back when the page does not exist, or the one on show is inconsistent.
  void GoToPage(PageNumber page, QuestionId focus = 0);
  // To the parent page; false on a top page.
  bool GoToParent();

  // The row of the page on show that has the focus, or null.
  Control* FocusedControl() { return Items().Focused(); }
  // For popups and feature pages, which cover the rest.
  void DrawHelpText() { help_.Draw(); }
  void DrawClock();
  // Offers it ticks, and shows a new second at once. Nothing else is drawn, so a page at rest costs next to nothing.
  void AdvanceClock(Action& ticks);
  FadingBalloon& Balloon() { return balloon_; }
  // At once and from the background up, after somebody else has used the screen.
  void Repaint();

 private:
  Result<Page*> PreparePage(PageNumber number);
  Frame& Items() { return pages_[shownPage_]->Items(); }
  FooterButton* OpenFooterButton() const;

  bool FollowDrivers();
  void FollowPageChange();
  void ShowCurrentPage();
  Status UpdatePath();
  void Draw();

  Response HandleAction(Action& action);
  Response HandleTicks(Action& action);
  Response HandleFocusArea(Action& action);
  Response HandleNavigation(Action& action);
  Response HandleSurroundings(Action& action);
  Response HandleLeftoverKey(Action& action);

  List<Owned<Page>> pages_;  // By page number; null until first needed.
  PageNumber shownPage_ = MainPage;
  QuestionId wantedFocus_ = 0;
  FocusArea focusArea_ = FocusArea::ItemList;
  PageTabControl tabs_;
  PagePath path_;
  FavoriteButtons favorites_;
  HelpText help_;
  FadingBalloon balloon_;
  Owned<FooterButton> language_;
  Owned<FooterButton> clock_;
};

// Null while setup is not on the screen.
inline Application* gApplication;

}  // namespace tavrel
