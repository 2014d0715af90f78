#pragma once

#include "board/guardel/face.h"
#include "ui/popups/popup_frame.h"

namespace tavrel {

// The Guardel page.
class GuardelGrid : public PopupFrame {
 public:
  // `outcome` hears of a failure to write the schedule.
  explicit GuardelGrid(Status& outcome) : outcome_{outcome} {}
  Status Initialize();

  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  // In the order in which Tab visits them.
  enum class Focus : uint8_t { Grid, Ok, Cancel };

  void CreateButtons();
  Response HandlePointer(Action& action);
  Response HandleKey(ControlActionCode code);
  bool HandleGridKey(ControlActionCode code);
  void SetFocus(Focus focus);

  Status& outcome_;
  ScheduleEditor schedule_;
  GuardelFace face_;
  GraphicButton ok_;
  GraphicButton cancel_;
  Focus focus_ = Focus::Grid;
  GridPlace cursor_;
  bool cursorShown_ = true;
};

}  // namespace tavrel
