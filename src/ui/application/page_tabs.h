#pragma once

#include "core/setup_data/records.h"
#include "ui/widgets/graphic_button.h"

namespace tavrel {

// The row of tabs, one for each top page.
class PageTabControl : public UiObject {
 public:
  // Lists the tabs again, and selects the one that the page belongs to.
  Status ShowPage(PageNumber page);
  // The selected tab stands out only while the item list has the keyboard.
  void SetFocus(bool focused) { focused_ = focused; }

  Status Draw() override;
  // Finished when another tab was chosen.
  Response HandleAction(Action& action) override;
  PageNumber SelectedPage() const { return tabs_[selected_]->Page; }

 private:
  struct Tab {
    PageNumber Page = MainPage;
    GraphicButton Button;
    GraphicButton Icon;
  };

  Status Rebuild(std::span<const PageNumber> pages);
  Status DrawTab(Tab& tab, bool active) const;
  size_t FirstTabInView() const;

  List<Owned<Tab>> tabs_;
  size_t selected_ = 0;
  bool focused_ = true;
  Layer background_;
};

}  // namespace tavrel
