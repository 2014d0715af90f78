// Where the parts of the fan page stand on the screen.
#pragma once

#include "display/fonts/font_size.h"
#include "display/theme/themed.h"

namespace tavrel {

// The axes are measured from the curve area: a temperature counts rightwards from Origin by
// PerDegree, a duty upwards by PerPercent. In Full HD, 50 °C and 50 % meet at x = 449 + 50 * 9 =
// 899 and y = 761 - 50 * 4 = 561.
struct FanGraphLayout {
  // Lies outside the curve area on all four sides, so users of CurveArea grow it by this much to
  // get the box.
  static constexpr int Border = 2;

  Point Corner;  // Of the graph together with its labels.
  Size Curves;
  int LabelWidth;  // At the left.
  FontSize AxisFont;

  // Full HD: 367 + 80 + 2 = 449 and 360 + 2 = 362, so the curves fill 900 x 400 pixels from there.
  constexpr Rect CurveArea() const { return Rect::At(Corner + Point{LabelWidth + Border, Border}, Curves); }
  // The pixel of 0 °C and 0 %.
  constexpr Point Origin() const { return {CurveArea().X, CurveArea().Bottom() - 1}; }
  // An integer division, so the width has to be a multiple of 100 or the scale ends short of the
  // right edge. 900 gives 9 pixels and 500 gives 5.
  constexpr int PerDegree() const { return Curves.Width / 100; }
  // The same holds for the height: 400 gives 4 pixels and 300 gives 3.
  constexpr int PerPercent() const { return Curves.Height / 100; }
};

// The fan list and the temperature sources.
struct FanListLayout {
  int FirstRowY;
  int RowPitch;
  int TextMargin;
  int TextInset;  // Above and below.
  int EdgeMargin;
  FontSize Font;
  int SourcesY;
  int SourceGap;

  // Full HD: 2 * 15 + 28 = 58, which leaves 42 of the row pitch of 100 between two rows. A larger
  // font or inset has to stay within the pitch.
  constexpr int ButtonHeight() const { return 2 * TextInset + Font.Height; }
};

struct FanModeLayout {
  int Y;
  int Height;
  int LabelMargin;
  int SeparatorWidth;
  int UnderlineInset;
  FontSize Font;
  FontSize FocusedFont;
};

struct FanquilLayout {
  FanGraphLayout Graph;
  FanListLayout List;
  FanModeLayout Modes;
  Rect SidePanel;
  int SidePanelGradientRows;
  Rect Divider;
  Rect Help;
  FontSize HelpFont;
  int PointPanelsY;
  FontSize PointPanelFont;
  Point Buttons;
};

// Some of these numbers hang together and have to change together. The divider starts where the
// side panel ends and shares its top and height, and the graph's corner follows the divider: 360 +
// 7 = 367 in Full HD, 200 + 7 = 207 in Basic.
inline constexpr Themed<FanquilLayout> FanLayout{
    .FullHd = {.Graph = {.Corner = {367, 360}, .Curves = {900, 400}, .LabelWidth = 80, .AxisFont = {26, 26}},
               .List = {.FirstRowY = 310,
                        .RowPitch = 100,
                        .TextMargin = 60,
                        .TextInset = 15,
                        .EdgeMargin = 15,
                        .Font = {28, 28},
                        .SourcesY = 301,
                        .SourceGap = 30},
               .Modes = {.Y = 170,
                         .Height = 80,
                         .LabelMargin = 60,
                         .SeparatorWidth = 4,
                         .UnderlineInset = 6,
                         .Font = {36, 36},
                         .FocusedFont = {38, 38}},
               .SidePanel = {0, 210, 360, 780},
               .SidePanelGradientRows = 150,
               .Divider = {360, 210, 7, 780},
               .Help = {1460, 360, 400, 420},
               .HelpFont = {24, 24},
               .PointPanelsY = 830,
               .PointPanelFont = {22, 22},
               .Buttons = {1242, 950}},
    .Basic = {.Graph = {.Corner = {207, 260}, .Curves = {500, 300}, .LabelWidth = 50, .AxisFont = {14, 14}},
              .List = {.FirstRowY = 250,
                       .RowPitch = 60,
                       .TextMargin = 10,
                       .TextInset = 10,
                       .EdgeMargin = 15,
                       .Font = {18, 18},
                       .SourcesY = 215,
                       .SourceGap = 10},
              .Modes = {.Y = 130,
                        .Height = 55,
                        .LabelMargin = 10,
                        .SeparatorWidth = 2,
                        .UnderlineInset = 3,
                        .Font = {21, 21},
                        .FocusedFont = {23, 23}},
              .SidePanel = {0, 150, 200, 480},
              .SidePanelGradientRows = 80,
              .Divider = {200, 150, 7, 480},
              .Help = {810, 260, 200, 300},
              .HelpFont = {16, 16},
              .PointPanelsY = 595,
              .PointPanelFont = {14, 14},
              .Buttons = {690, 685}},
};

namespace FanColors {

inline constexpr Pixel Line = 0x085F72;
inline constexpr Pixel Quiet = 0x00918F;
inline constexpr Pixel Bright = 0xFAFAFA;
inline constexpr Pixel Chosen = 0x00FFFB;

}  // namespace FanColors
}  // namespace tavrel
