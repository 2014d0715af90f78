#pragma once

#include "online/helpora/issue_table.h"
#include "ui/widgets/scrollbar.h"

namespace tavrel {

// The drop-down list of the issue table. A long text takes several lines, and only whole rows are shown.
// The cursor passes over headings too, where it does not show.
class IssueList : public UiObject {
 public:
  Status Initialize();
  // What a line of text may take.
  static int TextWidth();

  // With the cursor on that row, and that at the top if it can be.
  void SetTop(int row);

  Status Draw() override;
  // Finished when the list is to close.
  Response HandleAction(Action& action) override;
  // Nothing when the user left without a choice.
  std::optional<int> Picked() const { return picked_; }

 private:
  struct Row {
    String Text;
    List<StringView> Lines;
  };

  int LinesBetween(int first, int end) const;
  // The row after the last in view.
  int End() const;
  // The top row of the view that ends with `last`.
  int TopFor(int last) const;
  Rect RowBounds(int row) const;
  void ShowFrom(int row);
  void MoveCursor(int row);
  void TurnPageTo(int top);

  Response HandleKey(ControlActionCode code);
  Response HandlePointer(Action& action);
  Response Close(std::optional<int> picked);
  Status DrawRow(int row) const;

  std::array<Row, IssueCount> rows_;
  int top_ = 0;
  int cursor_ = 0;
  std::optional<int> picked_;
  Layer box_;
  Scrollbar scrollbar_;
};

}  // namespace tavrel
