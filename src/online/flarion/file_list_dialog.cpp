#include "online/flarion/file_list_dialog.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "core/post_state.h"
#include "core/setup_run.h"
#include "display/layers/graphics_ui.h"
#include "resources/string_ids.h"
#include "ui/clock/clock_control.h"
#include "ui/popups/list_buttons.h"
#include "ui/popups/popup_list.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;
using Kind = FileListOutcome::Kind;

constexpr int ButtonGap = 8;
constexpr int LowerButtonsAboveBottom = 24;
constexpr int UpperButtonAboveBottom = 30;  // Besides the lower ones' height.

constexpr int ListTextRoom = 32;
constexpr int RowsBelowHeader = 19;
constexpr int RoomAroundButtons = 32;
constexpr int RoomAroundTwoRows = 38;

class FileListDialog : public PopupList {
 public:
  FileListDialog(List<String> names, bool fromPost);

  Status Draw() override;
  Response HandleAction(Action& action) override;
  FileListOutcome Outcome() const { return {outcome_, Selected()}; }

 private:
  struct Button {
    Kind Does;
    StringId Text;
    GraphicButton Face;
  };

  // In the order of the focus stops that follow the list.
  std::span<Button> Buttons() { return std::span{buttons_}.first(fromPost_ ? 3 : 2); }
  int SizeButtons(int listWidth);
  void PlaceButtons(int rowWidth);
  void SetStop(size_t stop);
  Response HandleKey(Action& action);
  Response HandlePointer(Action& action);
  Response Finish(Kind outcome);

  bool fromPost_;
  std::array<Button, 3> buttons_;
  Rect rowsArea_;
  size_t stop_ = 0;
  ClockControl clock_;
  Kind outcome_ = Kind::Left;
};

FileListDialog::FileListDialog(List<String> names, bool fromPost)
    : PopupList{ProgramString(Str::FlarionListTitle), std::move(names)},
      fromPost_{fromPost},
      buttons_{{{Kind::Update, Str::Update},
                {fromPost ? Kind::EnterSetup : Kind::Rescan, fromPost ? Str::EnterSetup : Str::RescanDevice},
                {Kind::Rescan, Str::RescanDevice}}} {
  const auto [side, top, bottom] = ListMargins();
  const int listWidth = WidestItem() + ListTextRoom + ScrollbarRoom();
  const int buttonRow = SizeButtons(listWidth);
  const int listHeight = static_cast<int>(VisibleRows()) * Theme->Row.Height;
  CenterOnScreen({std::max(listWidth, buttonRow) + 2 * side, top + RowsBelowHeader + listHeight + RoomAroundButtons +
                                                                 (fromPost ? 2 : 1) * *ListButtonHeight + bottom});
  PlaceRows(Bounds().Origin() + Point{side, top + RowsBelowHeader}, Bounds().Width - 2 * side - ScrollbarRoom(),
            Theme->Row.Height);
  rowsArea_ = RowBounds(0).Union(RowBounds(VisibleRows() - 1));
  PlaceButtons(buttonRow);
}

// Answers with the width of a row of them.
int FileListDialog::SizeButtons(int listWidth) {
  const int width = ListButtonWidth(Buttons().last(2).front().Text, Str::RescanDevice, listWidth);
  const int rowWidth = 2 * width + ButtonGap;
  for (Button& button : Buttons()) {
    SetUpListButton(button.Face, button.Text, fromPost_ && button.Does == Kind::Update ? rowWidth : width);
  }
  return rowWidth;
}

// Of three, Update stands above the other two.
void FileListDialog::PlaceButtons(int rowWidth) {
  const int left = Bounds().X + (Bounds().Width - rowWidth) / 2;
  buttons_[0].Face.SetPosition({left, Bounds().Bottom() - 2 * *ListButtonHeight - UpperButtonAboveBottom});
  for (Point at{left, Bounds().Bottom() - *ListButtonHeight - LowerButtonsAboveBottom};
       Button & button : Buttons().last(2)) {
    button.Face.SetPosition(at);
    at.X = button.Face.Bounds().Right() + ButtonGap;
  }
}

Status FileListDialog::Draw() {
  TRY(PopupList::Draw());
  for (Button& button : Buttons()) button.Face.Draw();
  clock_.Draw();
  const int height = *ListButtonHeight;
  return DrawListSeparator(Bounds(), fromPost_ ? 2 * height + RoomAroundTwoRows : height + RoomAroundButtons);
}

Response FileListDialog::HandleAction(Action& action) {
  if (action.IsTicks()) return clock_.HandleAction(action);
  if (action.Code() == Code::Cancel) return Finish(Kind::Left);
  return action.IsKey() ? HandleKey(action) : HandlePointer(action);
}

void FileListDialog::SetStop(size_t stop) {
  stop_ = stop;
  for (size_t index = 0; index < buttons_.size(); ++index) buttons_[index].Face.SetFocus(index + 1 == stop);
}

// Keys go by the focus, never to a button that the pointer happens to rest on.
Response FileListDialog::HandleKey(Action& action) {
  for (Button& button : Buttons()) button.Face.SetHovered(false);
  const size_t last = Buttons().size();
  const bool wraps = gPostStatus != PostStatus::SetupRunning;
  switch (action.Code()) {
    case Code::Select: return Finish(stop_ == 0 ? Kind::Update : buttons_[stop_ - 1].Does);
    case Code::NextField: SetStop((stop_ + 1) % (last + 1)); break;
    case Code::Left:
      if (stop_ > 1 || (stop_ == 1 && wraps)) SetStop(stop_ == 1 ? last : stop_ - 1);
      break;
    case Code::Right:
      if (stop_ > 0 && (stop_ < last || wraps)) SetStop(stop_ % last + 1);
      break;
    default:
      if (Taken(PopupList::HandleAction(action))) SetStop(0);
  }
  return Response::Consumed;
}

// A row is only marked by a click, and not at all by pointing: Update acts on the marked one.
Response FileListDialog::HandlePointer(Action& action) {
  Response response = Response::Ignored;
  for (Button& button : Buttons()) {
    response = std::max(response, button.Face.HandleAction(action));
    if (response == Response::Finished) return Finish(button.Does);
  }
  if (action.Code() == Code::PointerMoved && action.PointsAt(rowsArea_)) return response;
  const Response list = PopupList::HandleAction(action);
  if (list == Response::Finished && !Choice()) return Finish(Kind::Left);
  if (list == Response::Finished) SetStop(0);
  return ConsumedIf(Taken(response) || Taken(list));
}

Response FileListDialog::Finish(Kind outcome) {
  outcome_ = outcome;
  if (outcome != Kind::Update) return Response::Finished;
  const auto question = Format(ProgramString(Str::UpdateQuestion), items_[Selected()].View());
  const auto answer =
      question ? ShowMessageBox(ProgramString(Str::Flarion), *question, MessageBoxType::YesNo) : question.Error();
  return answer && *answer == FirstButton ? Response::Finished : Response::Consumed;
}

}  // namespace

Result<FileListOutcome> RunFileListDialog(std::span<const RomFile> files) {
  List<String> names;
  for (const RomFile& file : files) TRY(names.Append(TRY(FormatRomDisplayName(file.Path, file.Version))));
  const auto dialog = TRY(Make<FileListDialog>(std::move(names), gPostStatus == PostStatus::BootMenu));
  // It follows the scan of the media, however long that took.
  TRY(RunModal(*dialog, Opened::AfterWait));
  // Outside setup nobody would keep its clock going.
  if (gSetupRun == nullptr) CreateScreenLayers();
  return dialog->Outcome();
}

}  // namespace tavrel
