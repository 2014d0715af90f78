#include "board/boarvix/page.h"

#include "display/layers/one_shots.h"
#include "uefi/simple_text_input.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

constexpr BoxLook HighlightLook{{BoxStyle::Square, BoxStyle::InnerOutline}, 0xFA0A0A, 0x4A47FF};

}  // namespace

Status BoarvixPage::Initialize() {
  frame_.Initialize();
  components_ = TRY(BuildBoarvixComponents(Audience::Page));
  return Status::Success;
}

bool BoarvixPage::IsInView(const PlacedComponent& component) const {
  return component.Row->View == (openZoomArea_ != nullptr ? openZoomArea_->Component->Target() : BoardView::Board);
}

Rect BoarvixPage::OnScreen(const PlacedComponent& component) const {
  const Rect view = openZoomArea_ != nullptr ? frame_.PlaceOf(openZoomArea_->Row->Picture) : frame_.Picture();
  return component.HotSpot().MovedBy(view.Origin());
}

Status BoarvixPage::Draw() {
  TRY(frame_.Draw());
  if (openZoomArea_ != nullptr) TRY(frame_.DrawCloseUp(openZoomArea_->Row->Picture));
  for (const PlacedComponent& placed : components_) {
    if (!IsInView(placed) || !placed.Component->IsPresent()) continue;
    ShowOnce(OnScreen(placed).Origin(), GetCachedImage(placed.Component->Picture(placed.Row->Picture)));
  }
  for (const PlacedComponent& placed : components_) {
    if (IsInView(placed) && (showAllHotSpots_ || &placed == highlighted_))
      CreateBoxLayer(OnScreen(placed), HighlightLook);
  }
  if (highlighted_ != nullptr) frame_.DrawInfoLines(highlighted_->Describe(Audience::Page));
  return Status::Success;
}

Response BoarvixPage::HandleAction(Action& action) {
  if (action.IsTicks()) return HandleTick();
  if (openZoomArea_ != nullptr && (action.Code() == Code::Click || action.Code() == Code::Cancel)) {
    return ShowView(nullptr);
  }
  const Response ofFrame = openZoomArea_ == nullptr ? frame_.HandleAction(action) : Response::Ignored;
  if (ofFrame == Response::Finished) return ofFrame;
  const Response own = action.IsPointer() ? HandlePointer(action) : HandleKey(action);
  return ConsumedIf(Taken(ofFrame) || Taken(own));
}

Response BoarvixPage::HandlePointer(Action& action) {
  const auto isUnderPointer = [&](const PlacedComponent& c) { return IsInView(c) && action.PointsAt(OnScreen(c)); };
  const PlacedComponent* before = std::exchange(highlighted_, FindIf(components_, isUnderPointer));
  if (action.Code() == Code::Click && Taken(OpenHighlighted())) return Response::Consumed;
  return ConsumedIf(highlighted_ != before);
}

Response BoarvixPage::HandleKey(Action& action) {
  if (!action.IsKey()) return Response::Ignored;
  if (action.Code() == Code::Select) return OpenHighlighted();
  if (action.Key.Character == uefi::CharTab) return HighlightNext();
  if (uefi::ScanCode{action.Key.ScanCode} != uefi::ScanCode::F1) return Response::Ignored;
  showAllHotSpots_ = !showAllHotSpots_;
  return Response::Consumed;
}

Response BoarvixPage::HandleTick() {
  if (--ticksToPoll_ > 0) return Response::Ignored;
  ticksToPoll_ = TicksBetweenPolls;
  bool changed = false;
  for (const PlacedComponent& placed : components_) {
    if (IsInView(placed) && placed.Component->Poll()) changed = true;
  }
  return ConsumedIf(changed);
}

Response BoarvixPage::HighlightNext() {
  showAllHotSpots_ = false;
  const size_t first = highlighted_ != nullptr ? highlighted_ - components_.begin() + 1 : 0;
  for (size_t step = 0; step < components_.size(); ++step) {
    const PlacedComponent& next = components_[(first + step) % components_.size()];
    if (!IsInView(next)) continue;
    highlighted_ = &next;
    break;
  }
  return Response::Consumed;
}

Response BoarvixPage::OpenHighlighted() {
  return highlighted_ != nullptr && highlighted_->Component->Target() ? ShowView(highlighted_) : Response::Ignored;
}

Response BoarvixPage::ShowView(const PlacedComponent* zoomArea) {
  openZoomArea_ = zoomArea;
  highlighted_ = nullptr;
  ticksToPoll_ = TicksBetweenPolls;
  return Response::Consumed;
}

}  // namespace tavrel
