// The way of an action through a page: the focused row, the item list, what surrounds it, and last the hot keys.
#include "core/hooks/hooks.h"
#include "core/setup_data/tables.h"
#include "display/layers/screen.h"
#include "ui/application/application.h"
#include "ui/application/changes.h"
#include "ui/application/hot_keys.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

// Whatever could take the user off the page. A bare move of the pointer cannot.
bool MightLeavePage(Action& action) {
  if (action.IsKey()) return action.Code() != Code::None || IsHotKey(action.Key);
  return action.Code() == Code::Click || action.Code() == Code::Cancel || action.Pointer.Wheel != 0;
}

// Those leave with the page back as it is stored, which no check can refuse.
bool GivesUpEdits(Action& action) {
  return action.Code() == Code::Cancel || (action.IsKey() && IsDiscardingKey(action.Key));
}

}  // namespace

Response Application::HandleAction(Action& action) {
  if (action.IsTicks()) return HandleTicks(action);
  if (FooterButton* open = OpenFooterButton()) return open->HandleAction(action);

  const bool wasCapturing = Items().IsCapturing();
  if (!wasCapturing) {
    if (const Response response = HandleFocusArea(action); Taken(response)) return response;
  }
  const Response row = Items().OfferToControls(action);
  if (Taken(row) || Items().IsCapturing()) return row;
  // An edit line that has just closed leaves the key to the rest, and must be drawn closed.
  if (wasCapturing) Draw();
  return HandleNavigation(action);
}

Response Application::HandleTicks(Action& action) {
  if (FooterButton* open = OpenFooterButton(); open != nullptr && open == clock_.get())
    return open->HandleAction(action);
  if (OpenFooterButton() == nullptr) {
    // The balloon is not drawn beside an open list or edit line, so it waits.
    const bool faded = !Items().IsCapturing() && Taken(balloon_.HandleAction(action));
    if (Taken(Items().OfferToControls(action)) || faded) return Response::Consumed;
  }
  AdvanceClock(action);
  return Response::Ignored;
}

Response Application::HandleFocusArea(Action& action) {
  const Code code = action.KeyCode();
  if (code == Code::NextField) {
    const auto exists = [&](FocusArea area) {
      return area == FocusArea::HelpText   ? help_.Scrolls()
             : area == FocusArea::Language ? language_ != nullptr
                                           : area != FocusArea::Clock || clock_;
    };
    do {
      focusArea_ = focusArea_ == FocusArea::Clock ? FocusArea::ItemList : FocusArea(std::to_underlying(focusArea_) + 1);
    } while (!exists(focusArea_));
    return Response::Consumed;
  }
  if (focusArea_ == FocusArea::ItemList || (action.IsPointer() && action.Code() != Code::Click))
    return Response::Ignored;
  if (code != Code::Up && code != Code::Down && code != Code::Select) {
    focusArea_ = FocusArea::ItemList;
    Draw();
    return Response::Ignored;
  }
  if (focusArea_ == FocusArea::HelpText) {
    help_.HandleAction(action);
  } else if (FooterButton* button = (focusArea_ == FocusArea::Clock ? clock_ : language_).get()) {
    button->Open();
  }
  return Response::Consumed;
}

Response Application::HandleNavigation(Action& action) {
  // On an inconsistent page the user can still move to the row that mends it, and nothing else.
  const bool held =
      !Items().IsDragging() && MightLeavePage(action) && !GivesUpEdits(action) && CheckInconsistentIf(shownPage_);
  const bool helpsFirst = action.IsPointer() && !Items().IsDragging();
  const Response help = helpsFirst ? help_.HandleAction(action) : Response::Ignored;
  if (Taken(help)) return help;
  const Response list = Items().HandleAction(action);
  if (list == Response::Finished && !held) {
    // What the row opens lies over a picture of the page, which must show this row's focus and help.
    Draw();
    Items().OfferToControls(action);
  }
  if (Taken(list) || held) return Response::Consumed;
  if (action.IsKey() && IsModalPage(shownPage_)) return Response::Ignored;

  if (const Response response = HandleSurroundings(action); Taken(response)) return response;
  if (action.Code() == Code::Cancel && GoToParent()) return Response::Consumed;
  return action.IsKey() ? HandleLeftoverKey(action) : Response::Ignored;
}

// All of them hear of the pointer, so that each can drop its highlight.
Response Application::HandleSurroundings(Action& action) {
  const bool modal = IsModalPage(shownPage_);
  const Response tabs = modal ? Response::Ignored : tabs_.HandleAction(action);
  if (tabs == Response::Finished) GoToPage(tabs_.SelectedPage());
  if (!action.IsPointer()) return tabs;

  const Response path = modal ? Response::Ignored : path_.HandleAction(action);
  if (path == Response::Finished) GoToParent();
  Response response = std::max({tabs, path, favorites_.HandleAction(action)});
  for (FooterButton* button : {clock_.get(), language_.get()}) {
    if (button != nullptr) response = std::max(response, button->HandleAction(action));
  }
  return response;
}

Response Application::HandleLeftoverKey(Action& action) {
  if (gPageList[shownPage_].Flags.Has(PageFlag::KeepsKeys) && action.Code() != Code::Cancel) return Response::Ignored;
  if (HandleHotKey(action)) return Response::Consumed;
  if (!IsSilentKey(action.Key)) CallHook(RejectedKeyHook);
  return Response::Ignored;
}

}  // namespace tavrel
