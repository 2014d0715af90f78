#include "online/helpora/layout.h"

#include "ui/popups/popup_frame.h"

namespace tavrel {
namespace {

constexpr int FieldColumns = 2;

bool IsInRightColumn(ContactField field) { return std::to_underlying(field) % FieldColumns == 1; }

}  // namespace

constinit const Themed<RequestFormLayout> FormLayout{
    .FullHd = {.Panel = {108, 160, 1704, 784},
               .MarginX = 60,
               .RowTop = 28,
               .FieldBox = {630, 40},
               .ColumnGap = 36,
               .RowGap = 12,
               .TextInset = 8,
               .AttachTop = 234,
               .AttachBox = {1490, 56},
               .IssueTop = 300,
               .IssueHeight = 61,
               .IssueTextLeft = 18,
               .NoteTop = 375,
               .NoteHeight = 375,
               .NoteScrollMargin = 6,
               .SubmitLeft = 1440,
               .ButtonGap = 55,
               .BalloonPadding = 18,
               .CaretHeight = 32,
               .ListScrollGap = 6,
               .ListIndent = 60,
               .Font = {26, 26}},
    .Basic = {.Panel = {35, 115, 954, 564},
              .MarginX = 40,
              .RowTop = 20,
              .FieldBox = {352, 28},
              .ColumnGap = 20,
              .RowGap = 8,
              .TextInset = 6,
              .AttachTop = 170,
              .AttachBox = {810, 40},
              .IssueTop = 220,
              .IssueHeight = 43,
              .IssueTextLeft = 10,
              .NoteTop = 280,
              .NoteHeight = 260,
              .NoteScrollMargin = 3,
              .SubmitLeft = 739,
              .ButtonGap = 30,
              .BalloonPadding = 10,
              .CaretHeight = 18,
              .ListScrollGap = 4,
              .ListIndent = 32,
              .Font = {16, 16}},
};

Rect RequestFormLayout::FieldLabel(ContactField field) const {
  const Rect box = Field(field);
  const int left = Panel.X + (IsInRightColumn(field) ? (Panel.Width + ColumnGap) / 2 : MarginX);
  return {left, box.Y, box.X - left, box.Height};
}

Rect RequestFormLayout::Field(ContactField field) const {
  const int row = std::to_underlying(field) / FieldColumns;
  const Rect band = Band(RowTop + row * (FieldBox.Height + RowGap), FieldBox.Height);
  const int inLeftColumn = Panel.X + (Panel.Width - ColumnGap) / 2 - FieldBox.Width - 1;
  if (field == ContactField::Subject) return {inLeftColumn, band.Y, band.Right() - 1 - inLeftColumn, band.Height};
  return Rect::At({IsInRightColumn(field) ? band.Right() - FieldBox.Width - 1 : inLeftColumn, band.Y}, FieldBox);
}

Rect RequestFormLayout::Attachment() const {
  return Rect::At({Panel.Right() - MarginX - AttachBox.Width - 1, Panel.Y + AttachTop}, AttachBox);
}

// It hides the last fifth of the button, and all of the description.
Rect RequestFormLayout::IssueList() const {
  const int top = IssueTop + IssueHeight / 5 * 4;
  return Band(top, NoteTop + NoteHeight - top);
}

Rect RequestFormLayout::Footer() const {
  return {Panel.X, Panel.Bottom(), Panel.Width, PopupFrame::Bounds().Bottom() - Panel.Bottom()};
}

}  // namespace tavrel
