/*
 * Runs the fan page: it draws the parts in order and turns keys and pointer events into edits of
 * the entry in the current row. An action goes to the frame first, then to the key path or the
 * pointer path, and both hand the pressing of a control to Press. The paths share the row, the
 * focus, the hovered control and the state of a moving point, which the next Draw shows. Edits
 * stay in the entry until they are applied or reverted, and leaving goes through ConfirmExit,
 * which asks if an entry is still changed.
 */
#include "board/fanquil/page.h"

#include <tuple>

#include "core/hii/strings.h"
#include "display/pointer.h"
#include "resources/string_ids.h"
#include "ui/popups/show_message.h"

namespace tavrel {

using enum ControlActionCode;

Status FanquilPage::Initialize() {
  frame_.SetTitle(ProgramString(Str::Fanquil));
  return Status::Success;
}

Status FanquilPage::Draw() {
  TRY(frame_.Draw());
  // The scenery is painted over the frame's body, so the parts can be made only after the frame
  // has been drawn. Later calls find the scenery painted and skip this.
  if (!scenery_.IsPainted()) TRY(CreateParts());
  scenery_.Draw();
  TRY(controls_.Draw(Entry(), row_, focus_, hovered_));
  graph_.Draw(scenery_, Entry(), Selection());
  // The panels come last, since the one of a moving point stands over the graph. They are left out
  // for a curve that is not customized.
  return Entry().IsCustomized() ? panels_.Draw(Entry().Custom, Selection()) : Status::Success;
}

Response FanquilPage::HandleAction(Action& action) {
  const Response atFrame = frame_.HandleAction(action);
  // The frame's wish to close is not final: the user may still decline because of unsaved changes.
  if (atFrame == Response::Finished) return ConfirmExit();
  if (action.IsKey()) return HandleKey(action.Code());
  if (!action.IsPointer()) return Response::Ignored;
  const Response response = HandlePointer(action.Code(), action.Pointer.Position);
  // If the page has no use for the pointer event, the frame's own answer counts, so that a change
  // in the frame is not lost.
  return Taken(response) ? response : atFrame;
}

// The scenery goes first because the panels copy its pixels, and the pointer last because its
// target comes from the bounds of the controls.
Status FanquilPage::CreateParts() {
  TRY(scenery_.Paint(frame_));
  TRY(graph_.Create());
  TRY(panels_.Create(scenery_));
  TRY(controls_.Create(scenery_, fans_));
  MovePointerToFocus();
  return Status::Success;
}

// While a point moves it gets all the keys, so Cancel ends the move and does not leave the page.
// Otherwise Select on an unavailable control falls through to the search for the next focus.
Response FanquilPage::HandleKey(ControlActionCode key) {
  Response response = Response::Ignored;
  if (moving_ != Moving::No) {
    response = MovePointByKey(key);
  } else if (key == Cancel) {
    return ConfirmExit();
  } else if (key == Select && IsAvailable(focus_, Entry())) {
    response = Press(focus_, Pressed::ByKey);
  } else if (const auto next = NextFocus(focus_, key, Entry(), row_)) {
    focus_ = *next;
    response = Response::Consumed;
  }
  if (response != Response::Consumed) return response;
  // A hover left over from the pointer would stay lit beside the new focus, and DragPoint would
  // grab it in preference to what is under the pointer.
  hovered_.reset();
  MovePointerToFocus();
  return response;
}

// Steps are written to the curve at once, so Select and Cancel both just end the move and keep the
// values reached.
Response FanquilPage::MovePointByKey(ControlActionCode key) {
  if (key == Select || key == Cancel) {
    moving_ = Moving::No;
    return Response::Consumed;
  }
  // The comparisons count as 0 or 1: Right gives 1, Left gives -1, and other keys give 0.
  const int degrees = (key == Right) - (key == Left);
  // The last point moves in temperature only. Up or Down on it leaves both steps at zero, and the
  // key is ignored.
  const int percent = focus_.Index == Curve::LastPoint ? 0 : (key == Up) - (key == Down);
  if (degrees == 0 && percent == 0) return Response::Ignored;
  Entry().Custom.Step(focus_.Index, degrees, percent, Entry().Fan->Limits);
  return Response::Consumed;
}

Response FanquilPage::HandlePointer(ControlActionCode code, Point pointer) {
  if (code == Drag) return DragPoint(pointer);
  // Whatever event follows a drag, not just a release, ends it.
  const bool dropped = moving_ == Moving::ByPointer;
  if (dropped) moving_ = Moving::No;
  // Keys may have moved the point away since the click.
  if (code == Release && !dropped) return Response::Ignored;

  const auto control = ControlAt(pointer);
  const bool changed = Hover(control, code == Click);
  if (code == Cancel) return ConfirmExit();
  // A click on a point gives it the focus through Hover and no more. Press would start a move by
  // keys.
  if (code == Click && control && control->Area != FanArea::Points) return Press(*control, Pressed::ByPointer);
  // The drop has to be counted separately, because moving_ was reset before Hover took its
  // snapshot for comparison.
  return ConsumedIf(dropped || changed);
}

// A quick hand is off the marker before the first drag is reported, so what counts is where the pointer was before.
Response FanquilPage::DragPoint(Point pointer) {
  // Only the first drag looks for a marker. After that the point follows the pointer, even when
  // the pointer has left the marker.
  if (moving_ != Moving::ByPointer) {
    const auto grabbed = hovered_ ? hovered_ : ControlAt(pointer);
    if (!grabbed || grabbed->Area != FanArea::Points) return Response::Ignored;
    focus_ = *grabbed;
    moving_ = Moving::ByPointer;
  }
  Entry().Custom.Drag(focus_.Index, pointer, Entry().Fan->Limits);
  return Response::Consumed;
}

// Rows, modes and points take the focus from the pointer; the others only light up. Answers whether anything changed.
bool FanquilPage::Hover(std::optional<FanquilFocus> control, bool clicked) {
  const std::tuple before{hovered_, focus_, moving_};
  hovered_ = control;
  // A move by keys survives the pointer only while it rests on that same point without a click.
  if (control != focus_ || clicked) moving_ = Moving::No;
  if (control && control->Area != FanArea::Sources && control->Area != FanArea::Buttons) {
    focus_ = *control;
  } else if (focus_.Area == FanArea::Points) {
    focus_ = BetweenPoints;
  }
  return before != std::tuple{hovered_, focus_, moving_};
}

Response FanquilPage::Press(FanquilFocus control, Pressed by) {
  // Has to come before the test for the area, where a button other than Apply means Revert.
  if (control == ExitButton) return ConfirmExit();
  if (control.Area == FanArea::Buttons) {
    control == ApplyButton ? fans_.Apply(row_) : Entry().Revert();
    // Enter goes on to Exit. A click leaves the keys where they were, unless nothing is left there to take them.
    if (by == Pressed::ByKey || !IsAvailable(focus_, Entry())) focus_ = ExitButton;
    return Response::Consumed;
  }
  focus_ = control;
  switch (control.Area) {
    case FanArea::List: SelectFan(control.Index); break;
    case FanArea::Modes: Entry().Edited.Mode = ModesOnScreen[control.Index]; break;
    case FanArea::Sources: Entry().Edited.Source = SourcesOnScreen[control.Index]; break;
    case FanArea::Points: moving_ = Moving::ByKeys; break;
    case FanArea::Buttons: break;
  }
  return Response::Consumed;
}

void FanquilPage::SelectFan(int row) {
  if (row != row_ && Entry().IsChanged()) {
    // Has to be settled before row_ changes, because Entry() reads row_ and would revert the wrong
    // fan.
    Confirm({Str::Fanquil, Str::FanSaveChange}) ? fans_.Apply(row_) : Entry().Revert();
  }
  row_ = row;
}

// With nothing changed the page finishes without a question. If the user declines, the first
// changed entry is shown and the page stays open.
Response FanquilPage::ConfirmExit() {
  const auto changed = fans_.FirstChanged();
  if (!changed || Confirm({Str::Fanquil, Str::FanDiscardAndExit})) return Response::Finished;
  row_ = *changed;
  return Response::Consumed;
}

std::optional<PointSelection> FanquilPage::Selection() const {
  if (focus_.Area != FanArea::Points || !IsAvailable(focus_, Entry())) return std::nullopt;
  return PointSelection{focus_.Index, moving_ != Moving::No};
}

Rect FanquilPage::BoundsOf(FanquilFocus control) const {
  return control.Area == FanArea::Points ? MarkerBounds(Entry().Custom, control.Index) : controls_.BoundsOf(control);
}

// The first hit wins, so the order of the areas decides where bounds overlap: a button beats a
// point.
std::optional<FanquilFocus> FanquilPage::ControlAt(Point pointer) const {
  // A bound for the search, not a count: IsAvailable sorts out the indices an area lacks. An area
  // with more controls needs a larger number, or the rest cannot be hit.
  constexpr int MostInAnArea = 5;
  for (const FanArea area : {FanArea::Buttons, FanArea::List, FanArea::Modes, FanArea::Sources, FanArea::Points}) {
    for (FanquilFocus control{area, 0}; control.Index < MostInAnArea; ++control.Index) {
      if (IsAvailable(control, Entry()) && BoundsOf(control).Contains(pointer)) return control;
    }
  }
  return std::nullopt;
}

// To a spot where it covers no text.
void FanquilPage::MovePointerToFocus() const {
  if (!IsAvailable(focus_, Entry())) return;
  const Rect bounds = BoundsOf(focus_);
  switch (focus_.Area) {
    case FanArea::Modes: return PointerMoveTo({bounds.Center().X, bounds.Bottom() - 16});
    case FanArea::Points: return PointerMoveTo({bounds.Right() - 3, bounds.Center().Y});
    case FanArea::Buttons: return PointerMoveTo({bounds.Right() - 10, bounds.Center().Y});
    default: return PointerMoveTo({bounds.Center().X, bounds.Bottom() - 8});
  }
}

}  // namespace tavrel
