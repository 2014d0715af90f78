#pragma once

#include "protocols/post_manager.h"
#include "ui/popups/popup_list.h"

namespace tavrel {

// A list of things to boot or to work on. When there are none, it says so.
class SelectionPopup : public PopupList {
 public:
  SelectionPopup(String title, List<String> items);

  Status Draw() override;

 protected:
  // For a class that has a layout of its own.
  struct NoLayout {};
  SelectionPopup(String title, List<String> items, NoLayout);

  // What the rows, or the message in their place, need.
  Size ListExtent(int rowHeight) const;

 private:
  String message_;
};

// Answers with the chosen item's index in `items`, where those that were left out count too.
// Status::Aborted when nothing was chosen.
Result<size_t> ShowSelectionPopup(HiiHandle strings, StringId title, std::span<const SelectionItem> items,
                                  Opened opened = Opened::ByKey);

}  // namespace tavrel
