#pragma once

#include "ui/application/frame.h"

namespace tavrel {

// The rows of one page record. They are made when the page is first shown, and keep the user's place from then on.
// Those of a dynamic page are made again each time.
class Page : Pinned {
 public:
  explicit Page(PageNumber number) : number_{number} {}

  // Before the page is drawn anew: makes its rows if they are missing or out of date, and measures them.
  Status Prepare();
  // The page's record has changed.
  void Invalidate() { built_ = false; }

  Frame& Items() { return items_; }

 private:
  PageNumber number_;
  bool built_ = false;
  List<Buffer> clonedOpcodes_;  // They outlive the rows, which point into them.
  Frame items_;
};

}  // namespace tavrel
