#pragma once

#include "ui/popups/popup_window.h"
#include "ui/widgets/scrollbar.h"

namespace tavrel {

// A window with a list of texts, of which the user picks one.
class PopupList : public PopupWindow {
 public:
  static constexpr size_t MostVisibleRows = 15;

  // In the middle of the screen, as wide as the texts need.
  PopupList(String title, List<String> items, size_t selected);

  Status Draw() override;
  // Finished when an item was picked, or the list was cancelled.
  Response HandleAction(Action& action) override;

  // Nothing after a cancel.
  std::optional<size_t> Choice() const { return cancelled_ ? std::nullopt : std::optional{selected_}; }
  size_t Selected() const { return selected_; }
  // Changes places with its neighbour, if it has one there, and stays selected.
  void MoveSelectedItem(bool up);

 protected:
  struct Margins {
    int Side;
    int Top;
    int Bottom;
  };
  static const Margins& ListMargins();

  // For a class that places the window and the rows itself.
  PopupList(String title, List<String> items);

  size_t VisibleRows() const { return std::min(items_.size(), mostVisibleRows_); }
  bool HasScrollbar() const { return items_.size() > mostVisibleRows_; }
  // What the scrollbar, if there is one, takes of the window's width.
  int ScrollbarRoom() const;
  int WidestItem() const;
  // Puts the rows at `corner`, and the scrollbar to the right of them.
  void PlaceRows(Point corner, int width, int rowHeight, std::optional<int> scrollbarLeft = {});
  // Scrolls so that it shows.
  void Select(ptrdiff_t index);

  Rect RowBounds(size_t index) const;
  Status DrawRows();
  virtual Status DrawRow(size_t index) const;

  List<String> items_;
  size_t mostVisibleRows_ = MostVisibleRows;
  int rowHeight_ = 0;
  bool focused_ = true;

 private:
  Response HandleKey(ControlActionCode code);
  Response HandlePointer(Action& action);
  void Scroll(ScrollRequest request);
  Response Cancel();

  Rect rows_;
  size_t selected_ = 0;
  size_t firstVisible_ = 0;
  bool cancelled_ = false;
  Scrollbar scrollbar_;
};

}  // namespace tavrel
