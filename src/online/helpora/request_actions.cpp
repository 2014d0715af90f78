#include "core/hii/language_codes.h"
#include "core/hii/strings.h"
#include "online/helpora/attachment.h"
#include "online/helpora/request_form.h"
#include "online/helpora/sending.h"
#include "ui/popups/popup_entry.h"
#include "ui/popups/show_message.h"

namespace tavrel {

Response RequestForm::Press(FieldLocate button) {
  switch (button) {
    case FieldLocate::Attach: Attach(); break;
    case FieldLocate::Delete: DeleteAttachment(); break;
    case FieldLocate::Issue: issues_.Open(); break;
    case FieldLocate::Submit: return IsError(Submit()) ? Response::Consumed : Response::Finished;
    case FieldLocate::Cancel: SaveRequestMailItemData(Contact()); return Response::Finished;
    default: return Response::Ignored;
  }
  return Response::Consumed;
}

void RequestForm::Attach() {
  if (attachment_) return ShowRequestFormMessage(Str::HelporaOneFileOnly);
  attachment_ = AttachHelporaFile();
}

void RequestForm::DeleteAttachment() {
  if (!Confirm({Str::Helpora, Str::HelporaDeleteFile})) return;
  attachment_.reset();
  SetFocus(FieldLocate::Attach, InputDevice::Keyboard);
}

Status RequestForm::Submit() {
  if (!AreAllRequestFieldsFilled()) {
    ShowRequestFormMessage(Str::HelporaFillAllFields);
    return Status::NotReady;
  }
  if (!ConfirmEmail()) return Status::Aborted;
  stored_ = SaveRequestMailItemData(Contact());
  const String issue = TRY(HiiGetString(gHiiHandle, issues_.Chosen(), FallbackLanguage));
  const String description = TRY(note_.TextToSend());
  return SendHelporaRequest({Contact(), issue, description}, attachment_);
}

bool RequestForm::AreAllRequestFieldsFilled() const {
  return !note_.Text().empty() && std::ranges::none_of(Contact(), &StringView::empty);
}

// The answer goes to this address, so one that has not been used before is typed twice.
bool RequestForm::ConfirmEmail() const {
  const StringView email = fields_[ContactField::Email].Text();
  if (email == FieldText(stored_.Email)) return true;
  const auto again = PopupEntryString(Str::HelporaEmailAgain, RequestField::LongestText + 1, EntryKind::Plain);
  if (!again) return false;
  if (again->Text() == email) return true;
  ShowRequestFormMessage(Str::HelporaEmailsDiffer);
  return false;
}

ContactTexts RequestForm::Contact() const {
  ContactTexts texts;
  std::ranges::transform(fields_, texts.begin(), &RequestField::Text);
  return texts;
}

}  // namespace tavrel
