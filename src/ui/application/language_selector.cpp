#include "ui/application/language_selector.h"

#include "core/hii/languages.h"
#include "core/hii/strings.h"
#include "core/variables/question_value.h"
#include "display/layers/screen.h"
#include "resources/string_ids.h"
#include "ui/controls/control.h"

namespace tavrel {
namespace {

struct ListMetrics {
  int InnerMargin;
  int SideMargins;
  int TitleBar;
};
constexpr Themed<ListMetrics> Metrics{.FullHd = {.InnerMargin = 60, .SideMargins = 48, .TitleBar = 40},
                                      .Basic = {.InnerMargin = 30, .SideMargins = 24, .TitleBar = 30}};

constexpr Themed<int> GlobeRoom{.FullHd = 48, .Basic = 28};

// It stands on its button, and leaves the screen around it as it is.
class LanguageList : public PopupList {
 public:
  LanguageList(List<String> names, size_t current, const Rect& button)
      : PopupList{ProgramString(Str::Language), std::move(names), current} {
    constexpr int ScreenMargin = 16;
    constexpr int ScrollbarGap = 8;
    look_.Style.Clear(WindowStyle::BlursScreen);
    const int barRoom = HasScrollbar() ? ScrollbarWidth + ScrollbarGap : 0;
    const int inner = Metrics->InnerMargin + std::max(WidestItem(), button.Width);
    const int width = std::max(inner + barRoom + Metrics->SideMargins, WidthForTitle(title_));
    // As much room above the rows as below them.
    const int header = ListMargins().Bottom + Metrics->TitleBar;
    const int height = header + static_cast<int>(VisibleRows()) * rowHeight_ + ListMargins().Bottom;

    const int left = button.X - width / 4;
    const bool fits = left + width + ScreenMargin <= gScreen->Extent().Width;
    SetBounds({fits ? left : button.Right() - width, button.Y - ScreenMargin - height, width, height});
    PlaceRows(Bounds().Origin() + Point{Metrics->SideMargins / 2, header}, width - Metrics->SideMargins - barRoom,
              rowHeight_);
  }
};

Result<List<String>> LanguageNames() {
  List<String> names;
  for (const Language& language : gLanguageTable) TRY(names.Append(TRY(String::From(language.Name))));
  return names;
}

}  // namespace

bool IsLanguageQuestion(const ControlRecord& record) {
  return record.Question.Is(ifr::Op::OneOf) && EnglishPrompt(record) == u"System Language";
}

Result<Owned<FooterButton>> LanguageSelector::Create() {
  for (const PageRecord& page : gPageList) {
    const ControlRecord* question = page.Hii != nullptr ? FindIf(page.Controls, IsLanguageQuestion) : nullptr;
    if (question != nullptr && !gLanguageTable.empty()) return TRY(Make<LanguageSelector>(*question));
  }
  return Status::NotFound;
}

LanguageSelector::LanguageSelector(const ControlRecord& question) : question_{question} {
  button_.SetImages(Theme->Images.Language);
  button_.SetTextMargins({.Left = *GlobeRoom});
  button_.SetPosition(Theme->Frames.Language.Origin());
}

void LanguageSelector::Open() {
  if (auto names = LanguageNames()) {
    list_ = Make<LanguageList>(std::move(*names), FindCurrentLanguageIndex(), button_.Bounds()).ValueOr({});
  }
}

Status LanguageSelector::Draw() {
  if (list_ && IsError(list_->Draw())) list_.reset();
  button_.SetDisabled(IsOpen());
  button_.SetText(gLanguageTable[FindCurrentLanguageIndex()].Name);
  return button_.Draw();
}

Response LanguageSelector::HandleAction(Action& action) {
  const Response response = list_ ? list_->HandleAction(action) : button_.HandleAction(action);
  if (response != Response::Finished) return response;
  if (!list_) {
    Open();
    return Response::Consumed;
  }
  const auto choice = list_->Choice();
  list_.reset();
  button_.SetHovered(false);
  if (choice && *choice != FindCurrentLanguageIndex())
    ReportQuestionValue(question_, BytesOf(static_cast<uint16_t>(*choice)));
  return Response::Consumed;
}

// A stored language that the platform does not offer shows as the first.
size_t LanguageSelector::FindCurrentLanguageIndex() const {
  const uint64_t position = GetQuestionNumber(question_).ValueOr(0);
  return position < gLanguageTable.size() ? position : 0;
}

}  // namespace tavrel
