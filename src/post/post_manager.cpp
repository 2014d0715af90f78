// The members of PostManagerProtocol. They check what other drivers pass, and leave the work to the rest of POST.
#include "post/post_manager.h"

#include "core/post_state.h"
#include "display/graphics/progress_bar.h"
#include "display/text_screen/post_messages.h"
#include "post/post_boxes.h"
#include "post/road/road.h"
#include "post/screen/messages.h"

namespace tavrel {
namespace {

// No screen is larger, and sums of such distances cannot overflow.
constexpr int64_t FarthestPixel = INT16_MAX;

Status PrintLine(const char16_t* message) {
  return message != nullptr ? DisplayPostMessage(message) : Status::InvalidParameter;
}

Status PrintAtCursor(const char16_t* message, size_t option) {
  if (message == nullptr) return Status::InvalidParameter;
  TRY(RequirePostMessages());
  return option == PostMessageAtCursor ? DisplayPostMessageAtCursor(message) : Status::Unsupported;
}

Status DrawOverLogo(const char16_t* message, int64_t x, int64_t y, Placement placement, Pixel foreground,
                    Pixel background) {
  if (message == nullptr) return Status::InvalidParameter;
  const auto bounded = [](int64_t distance) -> int { return std::clamp(distance, -FarthestPixel, FarthestPixel); };
  return DrawQuietBootMessage(message, placement, {bounded(x), bounded(y)}, foreground, background);
}

Status SetPostCursorPosition(size_t column, size_t row) {
  if (column >= TextColumns() || row >= TextRows()) return Status::Unsupported;
  gPostCursorColumn = column;
  gPostCursorRow = row;
  return Status::Success;
}

Status GetPostCursorPosition(size_t* column, size_t* row) {
  if (column == nullptr || row == nullptr) return Status::InvalidParameter;
  *column = std::min(gPostCursorColumn, TextColumns() - 1);
  *row = std::min(gPostCursorRow, TextRows() - 1);
  return Status::Success;
}

Status InitPostProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (steps == 0 || std::max({x, y, width, height}) > FarthestPixel) return Status::InvalidParameter;
  const size_t step = width / steps;
  gPostProgressBar.Area = {int(x), int(y), int(step * steps), int(height)};
  gPostProgressBar.Step = int(step);
  gPostProgressBar.Visible = false;
  gPostProgressBar.Ready = true;
  return Status::Success;
}

Status AdvancePostProgressBar() {
  if (!gPostProgressBar.Ready) return Status::Unsupported;
  DrawProgressBar();
  return Status::Success;
}

PostStatus GetPostStatus() { return gPostStatus; }

Status SetPostOptionFlag(uint8_t attribute) {
  gPostMessageAttribute = attribute;
  return Status::Success;
}

Status GetPostOptionFlag(uint8_t* attribute) {
  if (attribute == nullptr) return Status::InvalidParameter;
  *attribute = gPostMessageAttribute;
  return Status::Success;
}

// Fits any slot.
template <typename... Arguments>
Status PostManagerUnsupported(Arguments...) {
  TRY(RequireConsole());
  return Status::Unsupported;
}

}  // namespace

constinit const PostManagerProtocol gPostManager{
    .RunPostToBootFlow = RunPostToBootFlow,
    .DisplayPostMessage = PrintLine,
    .DisplayPostMessageAt = PrintAtCursor,
    .DrawQuietBootMessage = DrawOverLogo,
    .DisplayPostMsgBox = DisplayPostMsgBox,
    .SwitchToPostScreen = SwitchToPostScreen,
    .SetPostCursorPosition = SetPostCursorPosition,
    .GetPostCursorPosition = GetPostCursorPosition,
    .InitPostProgressBar = InitPostProgressBar,
    .AdvancePostProgressBar = AdvancePostProgressBar,
    .GetPostStatus = GetPostStatus,
    .DisplayInfoBox = DisplayInfoBox,
    .SetPostOptionFlag = SetPostOptionFlag,
    .DisplayPostListPopup = DisplayPostListPopup,
    .DisplayMsgBoxEx = DisplayMsgBoxEx,
    .DisplayProgressBox = DisplayProgressBox,
    .GetPostOptionFlag = GetPostOptionFlag,
    .PostManagerUnsupported = PostManagerUnsupported,
};

}  // namespace tavrel
