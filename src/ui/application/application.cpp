// The setup loop and the drawing. Where an action goes is in application_input.cpp.
#include "ui/application/application.h"

#include "core/browser/refresh.h"
#include "core/forms/package_changes.h"
#include "core/hii/strings.h"
#include "core/post_state.h"
#include "core/setup_data/tables.h"
#include "display/layers/graphics_ui.h"
#include "display/layers/help_area.h"
#include "display/layers/screen.h"
#include "ui/application/changes.h"
#include "ui/application/language_selector.h"
#include "ui/application/tab_order.h"
#include "ui/clock/clock_control.h"
#include "ui/popups/boot_failures.h"

namespace tavrel {
namespace {

bool IsLive(size_t number) { return number < gPageList.size() && gPageList[number].Hii != nullptr; }

Result<PageNumber> FirstPageThat(auto fits) {
  const PageRecord* page = FindIf(gPageList, [&](const PageRecord& page) { return page.Hii != nullptr && fits(page); });
  if (page == nullptr) return Status::NotFound;
  return page->Number;
}

Result<PageNumber> ChooseStartPage(PageNumber wanted) {
  if (wanted == MainPage) wanted = 1;
  if (IsLive(wanted) && !gPageList[wanted].Flags.Has(PageFlag::Hidden)) return wanted;
  if (const auto top = FirstPageThat(IsTopPage)) return top;
  return IsLive(wanted) ? wanted : FirstPageThat([](const PageRecord&) { return true; });
}

// For a page whose form set has changed under it: the same form, or else the top of that form set, or else any.
Result<PageNumber> FindSuccessor(const PageHeader& gone) {
  if (const auto same = FirstPageThat([&](const auto& page) { return page.Hii == gone.Hii && page.Form == gone.Form; }))
    return same;
  if (const PageRecord* top = FindTopPage(gone.Hii)) return top->Number;
  return ChooseStartPage(MainPage);
}

}  // namespace

Status Application::Initialize(PageNumber startPage) {
  CurrentPage = shownPage_ = TRY(ChooseStartPage(startPage));
  TRY(PreparePage(CurrentPage));
  language_ = LanguageSelector::Create().ValueOr({});
  clock_ = Make<ClockControl>().ValueOr({});
  return Status::Success;
}

void Application::Run() {
  Action action;
  for (bool redraw = true, shown = false; !Exit; redraw = action.GetAction() && Taken(HandleAction(action))) {
    redraw |= FollowDrivers();
    if (Exit) break;
    FollowPageChange();
    if (std::exchange(RedrawBackground, false)) {
      CreateScreenLayers();
      redraw = true;
    }
    if (std::exchange(RedrawPage, false)) {
      ShowCurrentPage();
      redraw = true;
    }
    if (redraw) Draw();
    // What the boot attempts before setup could not start is said over the first picture.
    if (!std::exchange(shown, true)) TellBootFailures(Str::BootFailedSetupOpens);
  }
}

void Application::GoToPage(PageNumber page, QuestionId focus) {
  CurrentPage = page;
  wantedFocus_ = focus;
  RedrawPage = true;
}

bool Application::GoToParent() {
  const PageNumber parent = gPageList[shownPage_].Parent;
  if (parent == MainPage || parent == shownPage_) return false;
  // Edits that the page's checks refuse keep the user here, unless the user gives them up; those of other pages stay.
  if (CheckInconsistentIf(shownPage_)) {
    if (!Confirm(DiscardBox)) return true;
    DiscardPageChanges(shownPage_);
  }
  Items().FocusFirst();
  GoToPage(parent);
  return true;
}

void PageEscape() {
  if (gApplication != nullptr && !gApplication->GoToParent()) gApplication->Exit = DiscardChangesAndExit();
}

void Application::DrawClock() {
  if (!clock_) return;
  clock_->SetFocus(focusArea_ == FocusArea::Clock);
  clock_->Draw();
}

void Application::AdvanceClock(Action& ticks) {
  if (!clock_ || !Taken(clock_->HandleAction(ticks))) return;
  DrawClock();
  RedrawScreen();
}

void Application::Repaint() {
  CreateScreenLayers();
  Draw();
}

Result<Page*> Application::PreparePage(PageNumber number) {
  if (!IsLive(number)) return Status::NotFound;
  if (number >= pages_.size()) TRY(pages_.Resize(gPageList.size()));
  if (!pages_[number]) pages_[number] = TRY(Make<Page>(number));
  TRY(pages_[number]->Prepare());
  return pages_[number].get();
}

FooterButton* Application::OpenFooterButton() const {
  if (language_ && language_->IsOpen()) return language_.get();
  return clock_ && clock_->IsOpen() ? clock_.get() : nullptr;
}

// Takes in the values and the forms that drivers have changed, but never under an open list or edit line, nor under
// a run of setup that waits for this one. Answers whether the page looks different now.
bool Application::FollowDrivers() {
  if (Items().IsCapturing() || OpenFooterButton() != nullptr || gPostFlowDepth > 1) return false;
  const bool refreshed = RunPendingRefreshes(shownPage_);
  if (!HiiNotifyPending()) return refreshed;

  const PageHeader wanted = gPageList[IsLive(CurrentPage) ? CurrentPage : shownPage_];
  ProcessHiiPackNotifications();
  for (const auto& page : pages_) {
    if (page) page->Invalidate();
  }
  language_ = LanguageSelector::Create().ValueOr({});
  const auto successor = IsLive(wanted.Number) ? wanted.Number : FindSuccessor(wanted);
  if (successor) GoToPage(*successor, wantedFocus_);
  Exit |= !successor;
  return true;
}

void Application::FollowPageChange() {
  if (CurrentPage == shownPage_) return;
  if (IsLive(CurrentPage) && !CheckInconsistentIf(shownPage_) && PreparePage(CurrentPage)) {
    shownPage_ = CurrentPage;
  } else {
    CurrentPage = shownPage_;
    wantedFocus_ = 0;
  }
}

void Application::ShowCurrentPage() {
  std::ignore = PreparePage(shownPage_);
  if (wantedFocus_ != 0) Items().FocusQuestion(std::exchange(wantedFocus_, 0));
  tabs_.ShowPage(shownPage_);
  UpdatePath();
}

// Each level is named after the row that leads to it, or failing that by its own title.
Status Application::UpdatePath() {
  List<String> names;
  const Control* link = nullptr;
  for (const PageNumber number : TRY(PathToPage(shownPage_))) {
    const PageRecord& page = gPageList[number];
    const bool followed = link != nullptr && link->Record().Destination == number;
    TRY(names.Append(followed ? link->Prompt() : GetHiiStringSafe(page.Hii, page.Title)));
    link = number < pages_.size() && pages_[number] ? pages_[number]->Items().Focused() : nullptr;
  }
  return path_.SetNames(names);
}

void Application::Draw() {
  if (FooterButton* open = OpenFooterButton()) {
    open->Draw();
  } else {
    Items().Draw();
  }
  if (!Items().IsCapturing() && OpenFooterButton() == nullptr) {
    tabs_.SetFocus(focusArea_ == FocusArea::ItemList);
    tabs_.Draw();
    path_.Draw();
    favorites_.Draw();
    CreateDialogLayer();
    help_.Explain(FocusedControl() != nullptr ? &FocusedControl()->Record() : nullptr);
    help_.SetFocus(focusArea_ == FocusArea::HelpText);
    help_.Draw();
    balloon_.Draw();
    if (language_) {
      language_->SetFocus(focusArea_ == FocusArea::Language);
      language_->Draw();
    }
  }
  if (!clock_ || !clock_->IsOpen()) DrawClock();
  RedrawScreen();
}

}  // namespace tavrel
