// Where the parts of the request form lie, and how they are painted.
#pragma once

#include "display/drawing/boxes.h"
#include "display/fonts/font_size.h"
#include "display/theme/themed.h"
#include "online/helpora/request.h"

namespace tavrel {

// Tops count from the panel's.
struct RequestFormLayout {
  Rect Panel;
  int MarginX;
  int RowTop;
  Size FieldBox;
  int ColumnGap;
  int RowGap;
  int TextInset;  // In the fields, the description and the issue list.
  int AttachTop;
  Size AttachBox;
  int IssueTop;
  int IssueHeight;
  int IssueTextLeft;
  int NoteTop;
  int NoteHeight;
  int NoteScrollMargin;
  int SubmitLeft;
  int ButtonGap;
  int BalloonPadding;
  int CaretHeight;
  int ListScrollGap;
  int ListIndent;
  FontSize Font;

  int LineHeight() const { return Font.LineHeight(); }

  // All of these are on the screen.
  Rect FieldLabel(ContactField field) const;
  Rect Field(ContactField field) const;
  Rect Attachment() const;
  Rect IssueButton() const { return Band(IssueTop, IssueHeight); }
  Rect IssueList() const;
  Rect Note() const { return Band(NoteTop, NoteHeight); }
  // Under the panel: the privacy note and the two buttons.
  Rect Footer() const;

 private:
  Rect Band(int top, int height) const { return {Panel.X + MarginX, Panel.Y + top, Panel.Width - 2 * MarginX, height}; }
};

extern const Themed<RequestFormLayout> FormLayout;

namespace FormLook {

// Every surface of the form is a gradient within a double outline.
constexpr BoxLook Shaded(BoxStyle direction, Pixel outline, Pixel innerOutline, Pixel from, Pixel to) {
  return {.Style = {BoxStyle::Square, BoxStyle::InnerOutline, direction},
          .Outline = outline,
          .InnerOutline = innerOutline,
          .Fill = from,
          .GradientEnd = to};
}

inline constexpr auto Down = BoxStyle::VerticalGradient;
inline constexpr auto Across = BoxStyle::HorizontalGradient;

inline constexpr BoxLook Panel = Shaded(Down, 0xDFF0FF, 0x101B21, 0xF0EEE1, 0xCECCC2);
inline constexpr BoxLook Field = Shaded(Across, 0xE2F1EE, 0x8A9899, 0xFAFAFA, 0xD1D5D4);
inline constexpr BoxLook Attachment = Shaded(Down, 0xE5E4E2, 0x7C7B77, 0xE5E4E2, 0x7E7A79);
inline constexpr BoxLook Note = Shaded(Across, 0x809EA0, 0x3E5B61, 0xFCFEFD, 0xCACFD2);
inline constexpr BoxLook IssueButton = Shaded(Down, 0x0B4DD7, 0x001F77, 0x0B4DD7, 0x001F77);
inline constexpr BoxLook IssueButtonHighlighted = Shaded(Down, 0x84B1FF, 0x0030A0, 0x669EFF, 0x0030A0);
inline constexpr BoxLook IssueList = Shaded(Down, 0x8C8C8C, 0x404040, 0x646464, 0x1E1E1E);
inline constexpr BoxLook Balloon = Shaded(Down, 0x43D3D4, 0x24A6A6, 0x43D3D4, 0x1C4BAC);
inline constexpr BoxLook Highlight{
    .Style = {BoxStyle::Square, BoxStyle::InnerOutline}, .Outline = 0x7092BE, .InnerOutline = 0x63CBC0};
// The scrollbar's pictures are made for a dark ground.
inline constexpr BoxLook ScrollbarGround{.Style = BoxStyle::Solid, .Outline = 0x3E5B61};
inline constexpr BoxLook CursorBar{.Style = BoxStyle::Solid, .Outline = 0x2A2A2A};

inline constexpr Pixel DarkText = 0x3C3C3C;
inline constexpr Pixel NoteText = 0x282828;
inline constexpr Pixel LightText = 0xFAFAFA;
inline constexpr Pixel HeadingText = 0x43D3D4;
inline constexpr Pixel CursorText = 0x3D7CFF;
inline constexpr Pixel MoreRowsText = 0x969696;

}  // namespace FormLook

}  // namespace tavrel
