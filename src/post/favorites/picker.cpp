#include "post/favorites/picker.h"

#include "base/count_text.h"
#include "base/format.h"
#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/images/gif_animation.h"
#include "display/layers/screen.h"
#include "post/favorites/picker_arrow.h"
#include "resources/artwork/boot_picker.h"
#include "resources/string_ids.h"
#include "ui/graphics_session.h"
#include "ui/ui_object.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

// The same on every screen.
constexpr size_t MostTiles = 4;
constexpr int ColumnPitch = 197;
constexpr int TileTop = 250;
constexpr int ArrowBottom = 476;
constexpr int LabelTop = 486;
constexpr int LabelHeight = 50;
constexpr int LabelMargin = 4;
constexpr Rect TitleArea{70, 135, 500, 50};
constexpr Point CountdownCorner{610, 680};
constexpr Pixel BackgroundColor = 0x1D1D1D;

constexpr int LeftFadeTicks = 5;
constexpr int RightFadeTicks = 3;

void DrawText(const Rect& area, StringView text, Flags<TextFlag> layout = {}) {
  DrawTextEllipsis(area, text, {.Font = {18, 18}, .Layout = layout | TextFlag::Ellipsis, .Color = 0xF5F5F5});
}

const CachedImage& IconOf(BootDeviceKind kind) {
  const size_t index = std::to_underlying(kind);
  return GetCachedImage(Art::BootPickerIcons[index < Art::BootPickerIcons.size() ? index : 0]);
}

class BootPickerPopup : public UiObject {
 public:
  BootPickerPopup(std::span<const BootFavoriteSlotEntry> favorites, size_t defaultPosition)
      : favorites_{favorites}, chosen_{defaultPosition} {
    MoveTo(static_cast<ptrdiff_t>(defaultPosition));
    left_.Place(0, Margin(), ArrowBottom);
    right_.Place(Margin() + TilesWidth(), Margin(), ArrowBottom);
  }

  Status PaintBackground() {
    Bitmap pixels = TRY(AllocFilledBitmap(gScreen->Extent(), BackgroundColor));
    if (const auto picture = LoadImageFromFv(Art::BootPickerBackground)) {
      BlendRectToBuffer(pixels, {}, *picture, picture->HasAlpha);
    }
    background_.SetPixels(std::move(pixels));
    background_.Mix = MixOpaque;
    return Status::Success;
  }

  // The timer only counts. The loop draws, or the two would get in each other's way.
  Status StartCountdown(uint8_t seconds) {
    const auto tick = [](EventHandle, void* context) {
      auto& left = *static_cast<uint8_t*>(context);
      if (left != 0) --left;
    };
    shownSeconds_ = secondsLeft_ = seconds;
    countdown_ = TRY(CreateTimerEvent(uefi::TimerType::Periodic, 1s, tick, &secondsLeft_, Tpl::Notify));
    return Status::Success;
  }

  Status Draw() override {
    background_.Show();
    ShowOnce(TileArea(current_).Origin(), GetCachedImage(Art::BootPickerSelection));
    for (size_t position = first_; position < End(); ++position) DrawTile(position);
    DrawText(TitleArea, ProgramString(Str::SelectBootDrive));
    if (first_ != 0) left_.Draw();
    if (End() < favorites_.size()) right_.Draw();
    if (shownSeconds_) DrawCountdown(*shownSeconds_);
    return Status::Success;
  }

  Response HandleAction(Action& action) override {
    if (action.IsTicks()) return HandleTick();
    if (action.Code() == Code::Cancel) return Response::Finished;
    const Response response = action.IsKey() ? HandleKey(action.Code()) : HandlePointer(action);
    // Somebody is there, and may take their time.
    if (Taken(response)) countdown_.Close();
    return response;
  }

  size_t Chosen() const { return chosen_; }

 private:
  size_t TileCount() const { return std::min(favorites_.size(), MostTiles); }
  size_t End() const { return first_ + TileCount(); }
  int TilesWidth() const { return static_cast<int>(TileCount()) * ColumnPitch; }
  int Margin() const { return (gScreen->Extent().Width - TilesWidth()) / 2; }

  Rect TileArea(size_t position) const {
    const Point corner{Margin() + static_cast<int>(position - first_) * ColumnPitch, TileTop};
    return Rect::At(corner, IconOf(favorites_[position].Kind).Extent());
  }

  void DrawTile(size_t position) const {
    const BootFavoriteSlotEntry& favorite = favorites_[position];
    const Rect tile = TileArea(position);
    ShowOnce(tile.Origin(), IconOf(favorite.Kind));
    DrawText({tile.X + LabelMargin, LabelTop, ColumnPitch - 2 * LabelMargin, LabelHeight}, FieldText(favorite.Name),
             {TextFlag::Center, TextFlag::Top});
  }

  static void DrawCountdown(uint8_t seconds) {
    const String text = ProgramString(seconds != 0 ? Str::BootCountdown : Str::BootCountdownOver);
    DrawText(Rect::At(CountdownCorner, {gScreen->Extent().Width - CountdownCorner.X, 0}),
             FormatCount(text, seconds).ValueOr({}));
  }

  // The window of visible tiles follows.
  void MoveTo(ptrdiff_t position) {
    current_ = std::clamp<ptrdiff_t>(position, 0, std::ssize(favorites_) - 1);
    if (current_ >= End()) first_ = current_ + 1 - TileCount();
    first_ = std::min(first_, current_);
  }

  void MoveBy(ptrdiff_t steps) { MoveTo(static_cast<ptrdiff_t>(current_) + steps); }

  Response Choose() {
    chosen_ = current_;
    return Response::Finished;
  }

  Response HandleTick() {
    if (countdown_ && shownSeconds_ == 0) return Response::Finished;
    if (countdown_ && std::exchange(shownSeconds_, secondsLeft_) != shownSeconds_) return Response::Consumed;
    return ConsumedIf(left_.Fade() || right_.Fade());
  }

  Response HandleKey(Code code) {
    switch (code) {
      case Code::Select: return Choose();
      case Code::Left: MoveBy(-1); break;
      case Code::Right: MoveBy(1); break;
      case Code::Home: MoveTo(0); break;
      case Code::End: MoveTo(std::ssize(favorites_)); break;
      default: break;
    }
    return Response::Consumed;
  }

  Response HandlePointer(Action& action) {
    const bool clicked = action.PointerCode() == Code::Click;
    if (favorites_.size() > MostTiles && HandleArrows(action.Pointer.Position, clicked)) return Response::Consumed;
    for (size_t position = first_; position < End(); ++position) {
      if (!action.PointsAt(TileArea(position))) continue;
      current_ = position;
      return clicked ? Choose() : Response::Consumed;
    }
    return Response::Ignored;
  }

  // Answers whether the pointer is on an arrow, or has just left one without clicking elsewhere.
  bool HandleArrows(Point pointer, bool clicked) {
    const bool wasOnOne = left_.IsHovered() || right_.IsHovered();
    left_.Follow(pointer);
    right_.Follow(pointer);
    if (!left_.IsHovered() && !right_.IsHovered()) return wasOnOne && !clicked;
    if (clicked) {
      (left_.IsHovered() ? left_ : right_).Flash();
      MoveBy(left_.IsHovered() ? -1 : 1);
    }
    return true;
  }

  std::span<const BootFavoriteSlotEntry> favorites_;
  size_t chosen_;
  size_t current_ = 0;
  size_t first_ = 0;
  Layer background_;
  PickerArrow left_{Art::BootPickerLeft, LeftFadeTicks};
  PickerArrow right_{Art::BootPickerRight, RightFadeTicks};

  uint8_t secondsLeft_ = 0;
  // Nothing without a countdown. It keeps its last value when that is stopped.
  std::optional<uint8_t> shownSeconds_;
  Event countdown_;
};

Result<size_t> RunPicker(std::span<const BootFavoriteSlotEntry> favorites, uint8_t seconds, size_t defaultPosition) {
  StopLogoAnimations();
  const GraphicsSession screen;
  TRY(screen.Started());
  BootPickerPopup picker{favorites, defaultPosition};
  TRY(picker.PaintBackground());
  if (seconds != 0) TRY(picker.StartCountdown(seconds));
  TRY(RunModal(picker));
  return picker.Chosen();
}

}  // namespace

size_t RunBootPickerPopup(std::span<const BootFavoriteSlotEntry> favorites, uint8_t seconds, size_t defaultPosition) {
  return RunPicker(favorites, seconds, defaultPosition).ValueOr(defaultPosition);
}

}  // namespace tavrel
