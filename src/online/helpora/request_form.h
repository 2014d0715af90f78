#pragma once

#include "online/helpora/contact_data.h"
#include "online/helpora/field_locate.h"
#include "online/helpora/issue_selector.h"
#include "online/helpora/note_area.h"
#include "online/helpora/privacy_note.h"
#include "online/helpora/request_field.h"
#include "ui/popups/popup_frame.h"

namespace tavrel {

// The page on which a support request is written.
class RequestForm : public PopupFrame {
 public:
  Status Initialize();

  Status Draw() override;
  Response HandleAction(Action& action) override;

 private:
  struct ButtonSlot {
    GraphicButton* Button;
    FieldLocate Place;
  };

  // request_form.cpp: the look, the focus, and where an action goes.
  Status PaintPanel();
  void PlaceButtons();
  Status DrawAttachmentLabel();
  std::array<ButtonSlot, 5> Buttons();
  bool Exists(FieldLocate place) const { return place != FieldLocate::Delete || attachment_; }
  // Null where there is a button.
  TextArea* TextAreaAt(FieldLocate place);
  void SetFocus(FieldLocate place, InputDevice device);
  void FocusNext();
  Response HandleKey(Action& action);
  Response HandlePointer(Action& action);

  // request_actions.cpp: what the buttons do.
  Response Press(FieldLocate button);
  void Attach();
  void DeleteAttachment();
  Status Submit();
  bool AreAllRequestFieldsFilled() const;
  bool ConfirmEmail() const;
  ContactTexts Contact() const;

  Layer panel_;
  ByContactField<RequestField> fields_;
  GraphicButton attachButton_;
  GraphicButton deleteButton_;
  TextLine attachmentLabel_;
  IssueSelector issues_;
  NoteArea note_;
  PrivacyNote privacy_;
  GraphicButton submitButton_;
  GraphicButton cancelButton_;

  FieldLocate focus_ = FieldLocate::FirstField;
  RequestMailItemData stored_{};
  std::optional<AttachedFile> attachment_;
};

}  // namespace tavrel
