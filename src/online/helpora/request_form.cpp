#include "online/helpora/request_form.h"

#include "core/hii/strings.h"
#include "display/fonts/text_images.h"
#include "online/helpora/layout.h"
#include "resources/artwork/helpora.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

constexpr ByContactField<StringId> Labels{{Str::HelporaName, Str::HelporaPhone, Str::HelporaCountry, Str::HelporaEmail,
                                           Str::HelporaSerialNumber, Str::HelporaSystem, Str::HelporaSubject}};

constexpr uint8_t PlaceCount = std::to_underlying(FieldLocate::Cancel) + 1;

}  // namespace

Status RequestForm::Initialize() {
  SetTitle(ProgramString(Str::Helpora));
  TRY(PaintPanel());
  stored_ = LoadRequestMailItemData();
  for (uint8_t index = 0; index < ContactFieldCount; ++index) {
    const ContactField field{index};
    TRY(fields_[field].Initialize(field, TextsOf(stored_)[field]));
  }
  TRY(issues_.Initialize());
  TRY(note_.Initialize());
  TRY(privacy_.Initialize());
  PlaceButtons();
  SetFocus(FieldLocate::FirstField, InputDevice::Pointer);
  return Status::Success;
}

Status RequestForm::Draw() {
  TRY(PopupFrame::Draw());
  panel_.Raise();
  DrawAttachmentLabel();
  for (RequestField& field : fields_) field.Draw();
  if (!issues_.IsOpen()) note_.Draw();
  for (const auto& [button, place] : Buttons()) {
    button->SetDisabled(issues_.IsOpen());
    if (Exists(place)) button->Draw();
  }
  issues_.Draw();
  privacy_.Draw();
  return Status::Success;
}

Response RequestForm::HandleAction(Action& action) {
  if (action.IsTicks()) return Response::Ignored;
  const Response frame = PopupFrame::HandleAction(action);
  if (frame == Response::Finished) return frame;
  if (issues_.IsOpen()) return std::max(frame, issues_.HandleAction(action));
  if (action.Code() == Code::Cancel) return Response::Finished;
  return std::max(frame, action.IsKey() ? HandleKey(action) : HandlePointer(action));
}

Status RequestForm::PaintPanel() {
  const Rect bounds = FormLayout->Panel;
  Bitmap pixels = TRY(RenderStyledBox(bounds.Extent(), FormLook::Panel));
  const auto part = [&](const Rect& area) { return Canvas{pixels}.Part(area.MovedBy(Point{} - bounds.Origin())); };
  for (uint8_t index = 0; index < ContactFieldCount; ++index) {
    const ContactField field{index};
    TRY(RenderTextBox(part(FormLayout->FieldLabel(field)), ProgramString(Labels[field]),
                      {FormLayout->Font, TextFlag::Blend, FormLook::DarkText}));
  }
  const Canvas attachment = part(FormLayout->Attachment());
  RenderStyledBox(attachment, attachment.Bounds(), FormLook::Attachment);
  panel_.Position = bounds.Origin();
  panel_.Mix = MixOpaque;
  panel_.SetPixels(std::move(pixels));
  return Status::Success;
}

void RequestForm::PlaceButtons() {
  const RequestFormLayout& layout = *FormLayout;
  const auto place = [](GraphicButton& button, int x, const Rect& row) {
    button.SetPosition({x, row.Centered(button.Bounds().Extent()).Y});
  };
  submitButton_.SetImages(Theme->Images.MessageButton);
  submitButton_.SetText(ProgramString(Str::HelporaSubmit));
  place(submitButton_, Bounds().X + layout.SubmitLeft, layout.Footer());
  cancelButton_.SetImages(Theme->Images.MessageButton);
  cancelButton_.SetText(ProgramString(Str::Cancel));
  place(cancelButton_, submitButton_.Bounds().Right() + layout.ButtonGap, layout.Footer());

  const Rect box = layout.Attachment();
  attachButton_.SetImages(*Art::HelporaAttach);
  place(attachButton_, (layout.Panel.X + layout.MarginX + box.X - attachButton_.Bounds().Width) / 2, box);
  deleteButton_.SetImages(*Art::HelporaDelete);
  place(deleteButton_, box.Right() - deleteButton_.Bounds().Width, box);
}

Status RequestForm::DrawAttachmentLabel() {
  Rect area = FormLayout->Attachment();
  area.X += FormLayout->Font.Width;
  area.Width = deleteButton_.Bounds().X - area.X;
  const String hint = ProgramString(Str::HelporaAttachHint);
  const String label = TRY(CutWithEllipsis(attachment_ ? attachment_->Name : hint, FormLayout->Font, area.Width));
  return attachmentLabel_.Draw(area, label, FormLook::DarkText);
}

std::array<RequestForm::ButtonSlot, 5> RequestForm::Buttons() {
  return {{{&attachButton_, FieldLocate::Attach},
           {&deleteButton_, FieldLocate::Delete},
           {&issues_.Button(), FieldLocate::Issue},
           {&submitButton_, FieldLocate::Submit},
           {&cancelButton_, FieldLocate::Cancel}}};
}

TextArea* RequestForm::TextAreaAt(FieldLocate place) {
  if (place == FieldLocate::Note) return &note_;
  // The places before Attach are the contact fields in their order, so the place is the field's position.
  return place < FieldLocate::Attach ? &fields_.Array::operator[](std::to_underlying(place)) : nullptr;
}

void RequestForm::SetFocus(FieldLocate place, InputDevice device) {
  if (TextArea* left = TextAreaAt(std::exchange(focus_, place))) left->SetFocus(false);
  if (TextArea* entered = TextAreaAt(place)) entered->SetFocus(true);
  for (const ButtonSlot& slot : Buttons()) slot.Button->SetFocus(slot.Place == place);
  PrintFieldLocate(place, device);
}

void RequestForm::FocusNext() {
  FieldLocate next = focus_;
  do {
    next = static_cast<FieldLocate>((std::to_underlying(next) + 1) % PlaceCount);
  } while (!Exists(next));
  SetFocus(next, InputDevice::Keyboard);
}

// Keys go by the focus, so that Enter in the description never presses a button that the pointer rests on.
Response RequestForm::HandleKey(Action& action) {
  for (const ButtonSlot& slot : Buttons()) slot.Button->SetHovered(false);
  if (action.Code() == Code::NextField) {
    FocusNext();
    return Response::Consumed;
  }
  if (TextArea* area = TextAreaAt(focus_)) return area->HandleAction(action);
  if (action.Code() == Code::Select) return Press(focus_);
  return focus_ == FieldLocate::Issue ? issues_.HandleAction(action) : Response::Ignored;
}

// Everybody sees the pointer, also to learn that it has left.
Response RequestForm::HandlePointer(Action& action) {
  Response response = privacy_.HandleAction(action);
  for (const auto& [button, place] : Buttons()) {
    if (!Exists(place)) continue;
    response = std::max(response, button->HandleAction(action));
    if (response != Response::Finished) continue;
    SetFocus(place, InputDevice::Pointer);
    return Press(place);
  }
  for (uint8_t index = 0; index < PlaceCount; ++index) {
    // The contact fields are the places before Attach, which have no names of their own.
    const FieldLocate place{index};  // NOLINT(clang-analyzer-optin.core.EnumCastOutOfRange)
    TextArea* area = TextAreaAt(place);
    if (area == nullptr) continue;
    response = std::max(response, area->HandleAction(action));
    if (response != Response::Finished) continue;
    SetFocus(place, InputDevice::Pointer);
    return Response::Consumed;
  }
  return response;
}

}  // namespace tavrel
