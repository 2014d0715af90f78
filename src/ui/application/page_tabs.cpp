#include "ui/application/page_tabs.h"

#include "core/hii/strings.h"
#include "core/setup_data/tables.h"
#include "display/fonts/draw_text.h"
#include "display/fonts/measure.h"
#include "display/layers/graphics_ui.h"
#include "display/layers/screen.h"
#include "ui/application/tab_order.h"

namespace tavrel {
namespace {

struct TabMetrics {
  int Pitch;
  int IconGap;
  int IconOffset;
  int TitleTop;
};
constexpr Themed<TabMetrics> Metrics{.FullHd = {.Pitch = 228, .IconGap = 4, .IconOffset = 5, .TitleTop = 101},
                                     .Basic = {.Pitch = 122, .IconGap = 0, .IconOffset = 8, .TitleTop = 84}};

constexpr size_t TabsInView = std::tuple_size_v<decltype(ThemeImages::Tabs)>;
constexpr Pixel ActiveTitleColor = 0x00EAFF;
constexpr int TitleMargin = 4;

}  // namespace

Status PageTabControl::ShowPage(PageNumber page) {
  const auto pages = TRY(ListTabPages());
  if (!std::ranges::equal(pages, tabs_, {}, {}, [](const auto& tab) { return tab->Page; })) TRY(Rebuild(pages));
  const auto path = TRY(PathToPage(page));
  const PageNumber* own = path.empty() ? pages.end() : std::ranges::find(pages, path[0]);
  selected_ = own != pages.end() ? own - pages.begin() : 0;
  return Status::Success;
}

Status PageTabControl::Draw() {
  const Rect& frame = Theme->Frames.PageTabs;
  if (!background_.IsOnScreen()) {
    // The titles may reach below the buttons.
    const int bottom = std::max(frame.Bottom(), Metrics->TitleTop + gScreen->ItemHeight());
    TRY(CopyBackgroundTo(background_, {frame.X, frame.Y, frame.Width, bottom - frame.Y}));
  }
  background_.Raise();

  const size_t first = FirstTabInView();
  for (size_t index = first; index < std::min(tabs_.size(), first + TabsInView); ++index) {
    tabs_[index]->Button.SetPosition({frame.X + static_cast<int>(index - first) * Metrics->Pitch, frame.Y});
    DrawTab(*tabs_[index], index == selected_ && focused_);
  }
  return Status::Success;
}

Response PageTabControl::HandleAction(Action& action) {
  if (tabs_.empty()) return Response::Ignored;
  if (action.KeyCode() == ControlActionCode::Left || action.KeyCode() == ControlActionCode::Right) {
    selected_ = (selected_ + (action.Code() == ControlActionCode::Right ? 1 : tabs_.size() - 1)) % tabs_.size();
    return Response::Finished;
  }
  if (!action.IsPointer()) return Response::Ignored;

  Response response = Response::Ignored;
  const size_t first = FirstTabInView();
  for (size_t index = first; index < std::min(tabs_.size(), first + TabsInView); ++index) {
    const Response button = tabs_[index]->Button.HandleAction(action);
    const bool chosen = button == Response::Finished && std::exchange(selected_, index) != index;
    response = std::max(response, chosen ? Response::Finished : ConsumedIf(Taken(button)));
  }
  return response;
}

Status PageTabControl::Rebuild(std::span<const PageNumber> pages) {
  tabs_.Clear();
  selected_ = 0;
  for (const PageNumber page : pages) {
    auto tab = TRY(Make<Tab>());
    tab->Page = page;
    tab->Button.SetImages(Theme->Images.Tabs[tabs_.size() % TabsInView]);
    tab->Icon.SetImages(Theme->Images.TabIcons[tabs_.size() % TabsInView]);
    TRY(tabs_.Append(std::move(tab)));
  }
  return Status::Success;
}

// The icon and the title are centred together.
Status PageTabControl::DrawTab(Tab& tab, bool active) const {
  tab.Button.SetActive(active);
  tab.Icon.SetActive(active);
  tab.Icon.SetHovered(tab.Button.IsHovered());
  TRY(tab.Button.Draw());

  const PageRecord& page = gPageList[tab.Page];
  const FontSize font = gScreen->LanguageFont;
  const Rect button = tab.Button.Bounds();
  const Size icon = tab.Icon.Bounds().Extent();
  const int room = button.Width - Metrics->IconGap - icon.Width;
  const String title = TRY(CutWithEllipsis(GetHiiStringSafe(page.Hii, page.Title), font, room - TitleMargin));
  tab.Icon.SetPosition(
      {button.X - 1 + (room - GetStringPixelWidth(title, font)) / 2, button.Centered(icon).Y + Metrics->IconOffset});
  TRY(tab.Icon.Draw());
  return DrawTextAt({tab.Icon.Bounds().Right() + Metrics->IconGap, Metrics->TitleTop}, title,
                    {.Font = font, .Color = active || tab.Button.IsHovered() ? ActiveTitleColor : White});
}

// With more tabs than the row holds, it moves along with the selection.
size_t PageTabControl::FirstTabInView() const { return selected_ < TabsInView ? 0 : selected_ + 1 - TabsInView; }

}  // namespace tavrel
