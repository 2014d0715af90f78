#include "ui/dialogs/button_message_box.h"

#include "core/hii/strings.h"
#include "display/drawing/shapes.h"
#include "display/fonts/draw_text.h"
#include "display/layers/screen.h"
#include "display/text_screen/wrap.h"
#include "display/theme/palette.h"
#include "resources/artwork/dialogs.h"
#include "resources/string_ids.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

struct BoxMetrics {
  Size Margins;  // What the window is larger than the panel.
  Point Panel;
};
constexpr Themed<BoxMetrics> Metrics{.FullHd = {.Margins = {72, 269}, .Panel = {36, 105}},
                                     .Basic = {.Margins = {56, 229}, .Panel = {28, 87}}};

// Where things lie on the panel, which is the same on every screen.
constexpr Size PanelWithoutImage{490, 300};
constexpr FontSize Font{16, 16};
constexpr int CellWidth = 8;
constexpr int LinePitch = 21;
constexpr int Side = 22;
constexpr int Top = 18;
constexpr int ItemsLabelTop = 70;
constexpr int ItemsTop = 107;
constexpr int ItemsBottom = 13;
constexpr Rect Separators[] = {{Side, 49, 445, 2}, {Side, 53, 445, 2}};
constexpr Pixel SeparatorColor = 0xB4B4B4;
constexpr int ScrollbarMargin = 11;
constexpr int ScrollbarEnds = 26;  // What a bar beside a plain text is shorter than the panel.
constexpr int SidesWithScrollbar = ScrollbarWidth + 56;

constexpr int ButtonsBelowPanel = 49;
constexpr int ButtonPitch = 172;  // Unless the buttons are too wide for it.
constexpr int NarrowestButtonGap = 32;

std::span<const StringId> ButtonTexts(ButtonSet set) {
  static constexpr StringId OkCancel[] = {Str::Ok, Str::Cancel};
  static constexpr StringId YesNo[] = {Str::Yes, Str::No};
  static constexpr StringId UpdateCancel[] = {Str::Update, Str::Cancel};
  switch (set) {
    case ButtonSet::Ok: return std::span{OkCancel}.first(1);
    case ButtonSet::OkCancel: return OkCancel;
    case ButtonSet::YesNo: return YesNo;
    case ButtonSet::UpdateCancel: return UpdateCancel;
  }
  return {};
}

}  // namespace

Status ButtonMessageBox::Initialize(const ButtonMessage& message) {
  if (!gScreen) return Status::NotStarted;
  title_ = TRY(String::From(message.Title));
  TRY(PaintPanel(message.Header));
  const Size panel = panel_.Bounds().Extent();
  CenterOnScreen({panel.Width + Metrics->Margins.Width, panel.Height + Metrics->Margins.Height});
  panel_.Position = Bounds().Origin() + Metrics->Panel;
  CreateButtons(message.Buttons);
  return LayOutText(message);
}

Status ButtonMessageBox::Draw() {
  TRY(PopupWindow::Draw());
  panel_.Raise();
  for (size_t index = 0; index < buttonCount_; ++index) {
    buttons_[index].SetFocus(index == selected_);
    buttons_[index].Draw();
  }
  if (Scrolls()) {
    scrollbar_.SetRange(firstLine_, static_cast<int>(rowCount_), static_cast<int>(lines_.size()));
    scrollbar_.Draw();
  }
  for (Point at = textOrigin_; const StringView line : VisibleLines()) {
    DrawFormattedText(Rect::At(at, {}), line, {.Font = Font});
    at.Y += LinePitch;
  }
  return Status::Success;
}

Response ButtonMessageBox::HandleAction(Action& action) {
  const Response window = PopupWindow::HandleAction(action);
  if (window == Response::Finished) return window;
  if (action.IsKey()) return HandleKey(action.Code());
  return action.IsPointer() ? std::max(HandlePointer(action), window) : Response::Ignored;
}

std::span<const StringView> ButtonMessageBox::VisibleLines() const {
  return std::span{lines_}.subspan(firstLine_, std::min(rowCount_, lines_.size()));
}

Status ButtonMessageBox::PaintPanel(StringView header) {
  const CachedImage& image = GetCachedImage(Art::MessagePanel);
  const bool missing = image.Bounds().IsEmpty();
  auto pixels = TRY(missing ? AllocFilledBitmap(PanelWithoutImage, Colors::Ground) : CopyOf(image));
  if (!header.empty()) {
    const auto heading =
        TRY(RenderStringImage(TRY(CutWithEllipsis(header, Font, pixels.Width - 2 * Side)), Font, White));
    BlendRectToBuffer(pixels, {(pixels.Width - heading.Width) / 2, Top}, heading);
    for (const Rect& separator : Separators) FillRect(pixels, separator, SeparatorColor);
    BlendRectToBuffer(pixels, {Side, ItemsLabelTop},
                      TRY(RenderStringImage(ProgramString(Str::UpdateItems), Font, White)));
  }
  panel_.Mix = MixOpaque;
  panel_.SetPixels(std::move(pixels));
  return Status::Success;
}

Status ButtonMessageBox::LayOutText(const ButtonMessage& message) {
  const Rect panel = panel_.Bounds();
  const bool items = !message.Header.empty();
  textOrigin_ = panel.Origin() + Point{Side, items ? ItemsTop : Top};
  const int rows = std::max((panel.Height - (items ? ItemsTop + ItemsBottom : 2 * Top)) / LinePitch, 1);
  rowCount_ = rows;
  scrollbar_.Place({panel.Right() - ScrollbarWidth - ScrollbarMargin, textOrigin_.Y},
                   items ? rows * LinePitch : panel.Height - ScrollbarEnds);
  TRY(Wrap(message, panel.Width - 2 * Side));
  return Scrolls() ? Wrap(message, panel.Width - SidesWithScrollbar) : Status::Success;
}

// Lines are counted in cells. Capitals and some scripts are wider than that, and get fewer to a line.
Status ButtonMessageBox::Wrap(const ButtonMessage& message, int width) {
  for (int columns = std::max(width / CellWidth, 1);;) {
    text_ = TRY(WrapTextToColumns(message.Text, columns, message.Indent)).Text;
    lines_.Clear();
    int widest = 0;
    for (StringView rest = text_; !rest.empty();) {
      TRY(lines_.Append(TakeUntil(rest, u'\n')));
      widest = std::max(widest, GetStringPixelWidth(lines_.back(), Font));
    }
    if (widest <= width || columns == 1) return Status::Success;
    columns = std::max(columns * width / widest, 1);
  }
}

void ButtonMessageBox::CreateButtons(ButtonSet set) {
  const auto texts = ButtonTexts(set);
  const int pitch =
      std::max(ButtonPitch, GetCachedImage(Theme->Images.MessageButton.Normal).Width + NarrowestButtonGap);
  int center = panel_.Bounds().Center().X - (texts.size() > 1 ? pitch / 2 : 0);
  for (const StringId text : texts) {
    selected_ = buttonCount_++;
    GraphicButton& button = buttons_[selected_];
    button.SetImages(Theme->Images.MessageButton);
    button.SetText(ProgramString(text));
    button.SetPosition({center - button.Bounds().Width / 2, panel_.Bounds().Bottom() + ButtonsBelowPanel});
    center += pitch;
  }
}

Response ButtonMessageBox::HandleKey(Code code) {
  for (GraphicButton& button : Buttons()) button.SetHovered(false);
  const size_t last = buttonCount_ > 1 ? 1 : 0;
  switch (code) {
    case Code::Left: selected_ = 0; break;
    case Code::Right: selected_ = last; break;
    case Code::NextField: selected_ = last - selected_; break;
    case Code::Up: ScrollTo(firstLine_ - 1); break;
    case Code::Down: ScrollTo(firstLine_ + 1); break;
    case Code::Select: return Finish(selected_);
    case Code::Cancel: return Response::Finished;
    default: break;
  }
  return Response::Consumed;
}

Response ButtonMessageBox::HandlePointer(Action& action) {
  auto response = Response::Ignored;
  for (size_t index = 0; index < buttonCount_; ++index) {
    const Response button = buttons_[index].HandleAction(action);
    if (button == Response::Finished) return Finish(index);
    if (Taken(button) && buttons_[index].IsHovered()) selected_ = index;
    response = std::max(response, button);
  }
  if (!Scrolls()) return response;

  const Response bar = scrollbar_.HandleAction(action);
  if (bar != Response::Finished && action.Pointer.Wheel == 0) return std::max(response, bar);
  ScrollTo(bar == Response::Finished ? scrollbar_.Request().AppliedTo(firstLine_) : firstLine_ + action.Pointer.Wheel);
  return Response::Consumed;
}

void ButtonMessageBox::ScrollTo(int line) {
  if (Scrolls()) firstLine_ = std::clamp(line, 0, static_cast<int>(lines_.size() - rowCount_));
}

Response ButtonMessageBox::Finish(size_t button) {
  accepted_ = button == 0;
  return Response::Finished;
}

Result<bool> ShowButtonMessageBox(const ButtonMessage& message, Opened opened) {
  if (message.Text.empty()) return Status::Unsupported;
  const BorrowedScreen screen;
  TRY(screen.Started());
  const auto box = TRY(Make<ButtonMessageBox>());
  TRY(box->Initialize(message));
  TRY(RunWithClock(*box, opened));
  return box->Accepted();
}

}  // namespace tavrel
