#include "ui/popups/message_box.h"

#include "core/hii/strings.h"
#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/layers/screen.h"
#include "display/theme/palette.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

struct BoxMetrics {
  int NarrowestBox;
  int WidestBox;
  int Side;
  int Top;  // Down to the message, past the title.
  int Bottom;
  int ButtonGap;  // Between the message and the buttons.
  int ButtonRow;
  int ProgressBar;
};
constexpr Themed<BoxMetrics> Metrics{
    .FullHd = {.NarrowestBox = 552,
               .WidestBox = 1400,
               .Side = 48,
               .Top = 84,
               .Bottom = 40,
               .ButtonGap = 24,
               .ButtonRow = 50,
               .ProgressBar = 34},
    .Basic = {.NarrowestBox = 372,
              .WidestBox = 860,
              .Side = 28,
              .Top = 56,
              .Bottom = 24,
              .ButtonGap = 14,
              .ButtonRow = 36,
              .ProgressBar = 26},
};

MessageBoxType Normalized(MessageBoxType type) {
  const MessageBoxType low{static_cast<uint8_t>(std::to_underlying(type) & 0x0F)};
  return low > MessageBoxType::YesNoDefaultNo ? MessageBoxType::Ok : low;
}

std::span<const StringId> ButtonTexts(MessageBoxType type, std::span<const StringId> options) {
  static constexpr StringId OkCancel[] = {Str::Ok, Str::Cancel};
  static constexpr StringId YesNo[] = {Str::Yes, Str::No};
  switch (type) {
    case MessageBoxType::Ok: return std::span{OkCancel}.first(1);
    case MessageBoxType::OkCancel: return OkCancel;
    case MessageBoxType::YesNo:
    case MessageBoxType::YesNoDefaultNo: return YesNo;
    case MessageBoxType::Options: return options.first(std::min(options.size(), MessageBox::MostButtons));
    default: return {};
  }
}

}  // namespace

Status MessageBox::Initialize(StringView title, StringView message, MessageBoxType type,
                              const MessageBoxExtras& extras) {
  if (!gScreen) return Status::NotStarted;
  title_ = TRY(String::From(title));
  type_ = Normalized(type);
  if (type_ == MessageBoxType::YesNoDefaultNo) selected_ = SecondButton;
  for (const StringId text : ButtonTexts(type_, extras.Options)) AddButton(ProgramString(text));
  if (type_ == MessageBoxType::NoButtons) footer_ = TRY(String::From(extras.Footer));
  return LayOut(message, type_ != MessageBoxType::NoButtons || !footer_.empty());
}

Status MessageBox::Draw() {
  TRY(PopupWindow::Draw());
  message_.Draw();
  if (type_ == MessageBoxType::Progress) progress_.Draw();
  if (!footer_.empty()) {
    DrawTextEllipsis(
        buttonRow_, footer_,
        {.Font = gScreen->BaseFont(), .Layout = {TextFlag::Center, TextFlag::Ellipsis}, .Color = Colors::Soft});
  }
  for (size_t index = 0; index < buttonCount_; ++index) {
    buttons_[index].SetFocus(index == selected_);
    buttons_[index].Draw();
  }
  return Status::Success;
}

Response MessageBox::HandleAction(Action& action) {
  Response response = PopupWindow::HandleAction(action);
  if (response == Response::Finished || action.Code() == ControlActionCode::Cancel) return Finish(SecondButton);
  if (action.IsKey()) return HandleKey(action);

  for (size_t index = 0; index < buttonCount_; ++index) {
    // There are MostButtons at most, so the index fits an answer.
    const auto answer = static_cast<uint8_t>(index);
    const Response button = buttons_[index].HandleAction(action);
    if (button == Response::Finished) return Finish(answer);
    if (Taken(button) && buttons_[index].IsHovered()) selected_ = answer;
    response = std::max(response, button);
  }
  return std::max(response, message_.HandleAction(action));
}

void MessageBox::AddButton(StringView text) {
  GraphicButton& button = buttons_[buttonCount_++];
  button.SetImages(Theme->Images.MessageButton);
  button.SetText(CutWithEllipsis(text, gScreen->BaseFont(), button.Bounds().Width).ValueOr({}));
}

// The box grows with its message until the screen stops it; from there on the message scrolls.
Status MessageBox::LayOut(StringView message, bool withButtonRow) {
  const BoxMetrics& metrics = *Metrics;
  const auto lines = TRY(WrapTextToPixelWidth(message, gScreen->BaseFont(), metrics.WidestBox - 2 * metrics.Side));
  const int buttons = static_cast<int>(buttonCount_) * (buttons_.front().Bounds().Width + metrics.ButtonGap);
  int width = std::max({metrics.NarrowestBox, WidthForTitle(title_), buttons + 2 * metrics.Side});
  // The messages to come may be longer than the first.
  const bool changes = type_ == MessageBoxType::Progress || messageChanges_;
  if (changes) width = std::max(width, metrics.WidestBox * 3 / 5);
  for (const StringView line : lines) {
    width = std::max(width, GetStringPixelWidth(line, gScreen->BaseFont()) + 2 * metrics.Side + 1);
  }
  const int frame = metrics.Top + metrics.Bottom + (withButtonRow ? metrics.ButtonGap + metrics.ButtonRow : 0);
  const size_t mostLines = (gScreen->Extent().Height - frame) / gScreen->ItemHeight() - 2;
  const int textHeight =
      static_cast<int>(std::clamp<size_t>(lines.size(), changes ? 2 : 1, mostLines)) * gScreen->ItemHeight();
  if (lines.size() > mostLines) width += ScrollbarWidth;
  CenterOnScreen({width, frame + textHeight});

  const Rect text{Bounds().X + metrics.Side, Bounds().Y + metrics.Top, Bounds().Width - 2 * metrics.Side, textHeight};
  buttonRow_ = {text.X, text.Bottom() + metrics.ButtonGap, text.Width, metrics.ButtonRow};
  progress_.SetBounds(buttonRow_.Centered({buttonRow_.Width, metrics.ProgressBar}));
  // Each button is in the middle of its share of the row.
  const int share = buttonRow_.Width / std::max(static_cast<int>(buttonCount_), 1);
  for (Rect slot{buttonRow_.X, buttonRow_.Y, share, buttonRow_.Height}; GraphicButton & button : Buttons()) {
    button.SetPosition(slot.Centered(button.Bounds().Extent()).Origin());
    slot.X += share;
  }
  return message_.SetText(text, message);
}

// Keys go to the selected button, never to one that the pointer happens to rest on.
Response MessageBox::HandleKey(Action& action) {
  for (GraphicButton& button : Buttons()) button.SetHovered(false);
  const ControlActionCode code = action.Code();
  if (code == ControlActionCode::Select && type_ != MessageBoxType::NoButtons) return Finish(selected_);
  if (code == ControlActionCode::Left && selected_ > 0) --selected_;
  if (code == ControlActionCode::Right && selected_ + size_t{1} < buttonCount_) ++selected_;
  message_.HandleAction(action);
  return Response::Consumed;
}

Response MessageBox::Finish(uint8_t answer) {
  selected_ = answer;
  return Response::Finished;
}

}  // namespace tavrel
