#pragma once

#include "core/setup_data/records.h"
#include "ui/application/footer_button.h"
#include "ui/popups/popup_list.h"

namespace tavrel {

// The question that the footer shows in place of its page. It is known by its English prompt.
bool IsLanguageQuestion(const ControlRecord& record);

class LanguageSelector : public FooterButton {
 public:
  // Status::NotFound when no page has the question.
  static Result<Owned<FooterButton>> Create();
  explicit LanguageSelector(const ControlRecord& question);

  void SetFocus(bool focused) override { button_.SetFocus(focused); }
  void Open() override;
  bool IsOpen() const override { return list_ != nullptr; }
  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  size_t FindCurrentLanguageIndex() const;

  ControlRecord question_;
  GraphicButton button_;
  Owned<PopupList> list_;
};

}  // namespace tavrel
