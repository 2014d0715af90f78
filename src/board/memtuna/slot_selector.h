#pragma once

#include "board/memtuna/modules.h"
#include "ui/widgets/graphic_button.h"

namespace tavrel {

// The button that names the slot on show, and the list that drops from it.
class SlotSelector : public UiObject {
 public:
  Status Initialize(std::span<const MemtunaModule> modules, Point position);

  Status Draw() override;
  // An open list takes every pointer event, and every key but those that lead to another part of the page, which
  // close it. Finished when the button has opened it.
  Response HandleAction(Action& action) override;

  bool IsOpen() const { return open_; }
  // The index of the module to show. It follows the cursor of the open list.
  int Shown() const { return cursor_; }

  void Open() { open_ = !names_.empty(); }
  // To a neighbour, if there is one. While the list is closed, that selects it.
  void Step(int direction);
  void SetFocus(bool focused) { button_.SetFocus(focused); }
  void ForgetPointer() { button_.SetHovered(false); }

 private:
  Rect ListBounds() const;
  Rect RowBounds(int row) const;
  std::optional<int> RowAt(Point position) const;
  Status DrawList() const;
  void HandleListKey(ControlActionCode code);
  void HandleListPointer(Action& action);
  void CloseOn(int row);

  GraphicButton button_;
  List<String> names_;
  int selected_ = 0;
  int cursor_ = 0;
  bool open_ = false;
};

}  // namespace tavrel
