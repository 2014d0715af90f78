#pragma once

#include "ui/popups/popup_list.h"

namespace tavrel {

// A list without a window: dark rows, perhaps with icons, on a light panel that its owner draws first.
class PanelList : public PopupList {
 public:
  struct Area {
    Rect Rows;  // All the room there is for them.
    int ScrollbarLeft = 0;
    int IconColumn = 0;
  };

  PanelList() : PopupList{{}, {}} {}

  void Place(const Area& area);
  Rect RowsArea() const { return area_.Rows; }
  // Selects the first row. There are as many icons as texts, or none.
  void SetRows(List<String> texts, List<Guid> icons = {});
  // Only a list with the focus shows its selection.
  void SetFocus(bool focused) { focused_ = focused; }
  bool HasFocus() const { return focused_; }

  Status Draw() override { return DrawRows(); }

 private:
  Status DrawRow(size_t index) const override;

  Area area_;
  List<Guid> icons_;
};

}  // namespace tavrel
