#include "ui/controls/text.h"

#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/layers/screen.h"
#include "display/theme/themed.h"

namespace tavrel {
namespace {

struct TextMetrics {
  int PromptWidth;
  int Gap;
  int RightMargin;
};
constexpr Themed<TextMetrics> Metrics{
    .FullHd = {.PromptWidth = 760, .Gap = 8, .RightMargin = 40},
    .Basic = {.PromptWidth = 416, .Gap = 4, .RightMargin = 32},
};

}  // namespace

Status TextControl::Draw() {
  if (IsGray()) return Status::Unsupported;
  const StringId secondId = record_.Question.Is(ifr::Op::Text) ? record_.Question.As<ifr::Text>().SecondText : 0;
  const String second = GetHiiStringSafe(record_.Hii, secondId);
  const TextStyle style{.Font = gScreen->BaseFont(), .Layout = TextFlag::Ellipsis};
  if (second.empty()) return DrawFormattedText(bounds_, Prompt(), style);

  DrawFormattedText(Rect::At(bounds_.Origin(), {Metrics->PromptWidth, bounds_.Height}), Prompt(), style);
  const int left = bounds_.X + Metrics->PromptWidth + Metrics->Gap;
  return DrawFormattedText({left, bounds_.Y, bounds_.Right() - Metrics->RightMargin - left, bounds_.Height}, second,
                           style);
}

}  // namespace tavrel
