/*
 * Draws a vertical scrollbar from cached images and turns pointer input into a request; the owner
 * reads it after Finished and does the scrolling. Place fixes the track and SetRange the part in
 * view, and Thumb works out the thumb from both at each call, so that drawing and hit tests agree.
 * A press on the thumb stores the grab offset, and drags and clicks on the track both end in
 * RequestThumbAt, which turns a pixel row back into a first unit.
 */
#include "ui/widgets/scrollbar.h"

#include "display/layers/layer.h"
#include "resources/artwork/scrollbar.h"

namespace tavrel {
namespace {

// The caps of the active thumb stand in for this many of its rows at each end.
constexpr int CapOverlap = 2;
// However long the list, the thumb can still be grabbed.
constexpr int ShortestThumb = 12;

Status ShowTiled(Point position, int height, const CachedImage& tile) {
  // A tile without height would keep the loop below from ever advancing.
  if (tile.Height == 0) return Status::NotFound;
  auto pixels = TRY(AllocBitmap({tile.Width, height}));
  for (int y = 0; y < height; y += tile.Height) CopyRectToBuffer(pixels, {0, y}, tile);
  return ShowOnce(position, std::move(pixels), tile.HasAlpha ? MixByAlpha : MixKeyed);
}

Status ShowActiveThumb(const Rect& thumb) {
  const CachedImage& top = GetCachedImage(Art::ScrollActiveThumbTop);
  // The cap ends where the tiles begin. For a thumb at row 100 and a cap of 5 rows, it covers 97
  // to 101 and the tiles start at 102.
  TRY(ShowOnce({thumb.X, thumb.Y + CapOverlap - top.Height}, top));
  TRY(ShowTiled({thumb.X, thumb.Y + CapOverlap}, thumb.Height - 2 * CapOverlap,
                GetCachedImage(Art::ScrollActiveThumb)));
  return ShowOnce({thumb.X, thumb.Bottom() - CapOverlap}, GetCachedImage(Art::ScrollActiveThumbBottom));
}

// Rounds towards zero. The product is taken in 64 bits, and a denominator of 0, as from a track
// without height, counts as 1.
int Scale(int value, int numerator, int denominator) {
  return static_cast<int>(int64_t{value} * numerator / std::max(denominator, 1));
}

}  // namespace

Scrollbar::Scrollbar() {
  up_.SetImages(Art::ScrollUp);
  down_.SetImages(Art::ScrollDown);
}

void Scrollbar::Place(Point position, int height) {
  const Size arrow = down_.Bounds().Extent();
  track_ = {position.X, position.Y + arrow.Height, GetCachedImage(Art::ScrollTrack).Width,
            std::max(height - 2 * arrow.Height, 0)};
  const int arrowLeft = track_.Centered(arrow).X;
  up_.SetPosition({arrowLeft, position.Y});
  down_.SetPosition({arrowLeft, track_.Bottom()});
}

// Each bound depends on the one before, so the order matters: (95, 10, 100) gives a first of 90.
// An empty list becomes one unit that is wholly in view.
void Scrollbar::SetRange(int first, int visible, int total) {
  total_ = std::max(total, 1);
  visible_ = std::clamp(visible, 1, total_);
  first_ = std::clamp(first, 0, total_ - visible_);
}

Status Scrollbar::Draw() {
  up_.Draw();
  down_.Draw();
  TRY(ShowTiled(track_.Origin(), track_.Height, GetCachedImage(Art::ScrollTrack)));
  const Rect thumb = Thumb();
  return thumbActive_ ? ShowActiveThumb(thumb)
                      : ShowTiled(thumb.Origin(), thumb.Height, GetCachedImage(Art::ScrollThumb));
}

Response Scrollbar::HandleAction(Action& action) {
  if (!action.IsPointer()) return Response::Ignored;
  const ControlActionCode code = action.Code();
  // This comes before any hit test, so a drag goes on when the pointer leaves the thumb.
  if (code == ControlActionCode::Drag && IsDragging()) return Drag(action.Pointer.Position);
  if (code != ControlActionCode::Hold) grabOffset_.reset();

  const Response up = up_.HandleAction(action);
  const Response down = down_.HandleAction(action);
  if (up == Response::Finished || down == Response::Finished) {
    request_ = {up == Response::Finished ? ScrollRequest::LineUp : ScrollRequest::LineDown};
    return Response::Finished;
  }

  const bool onThumb = action.PointsAt(Thumb());
  // The exchange stands first because || would skip it after a true operand, and the highlight
  // would go stale.
  const bool changed = std::exchange(thumbActive_, onThumb) != onThumb || Taken(up) || Taken(down);
  if (action.Pointer.Wheel != 0) return Response::Ignored;
  if (onThumb && (code == ControlActionCode::Drag || code == ControlActionCode::Click)) {
    grabOffset_ = action.Pointer.Position.Y - Thumb().Y;
    return Response::Consumed;
  }
  if (code == ControlActionCode::Click && action.PointsAt(track_)) return ClickTrack(action.Pointer.Position);
  return ConsumedIf(changed && action.Pointer.Button == PointerEvent::None);
}

bool Scrollbar::Release() {
  grabOffset_.reset();
  return std::exchange(thumbActive_, false);
}

Rect Scrollbar::Thumb() const {
  // With a track of 200 rows, 10 of 100 units give 20 rows, and 10 of 1000 give 2, raised to 12.
  // The outer limit holds when the track itself is shorter than that.
  const int length = std::min(std::max(Scale(visible_, track_.Height, total_), ShortestThumb), track_.Height);
  const int top = std::min(Scale(first_, track_.Height, total_), track_.Height - length);
  const int width = GetCachedImage(Art::ScrollThumb).Width;
  return {track_.X + (track_.Width - width) / 2, track_.Y + top, width, length};
}

Response Scrollbar::Drag(Point pointer) {
  thumbActive_ = true;
  return RequestThumbAt(pointer.Y - *grabOffset_);
}

// The nearer end of the thumb comes to the pointer.
Response Scrollbar::ClickTrack(Point pointer) {
  const Rect thumb = Thumb();
  return RequestThumbAt(pointer.Y < thumb.Y ? pointer.Y : pointer.Y - thumb.Height);
}

Response Scrollbar::RequestThumbAt(int top) {
  const int last = total_ - visible_;
  // A thumb raised to its shortest length cannot reach the last units by scaling alone: at row 188
  // of 200 it would ask for 940 of 1000, not 990. Touching the end, give or take a row, therefore
  // means the last position.
  const bool atEnd = top + Thumb().Height >= track_.Bottom() - 1;
  request_ = {ScrollRequest::ShowFrom,
              atEnd ? last : std::clamp(Scale(top - track_.Y, total_, track_.Height), 0, last)};
  return Response::Finished;
}

}  // namespace tavrel
