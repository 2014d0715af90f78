/*
 * Shows a weekly schedule as a grid of days and hours, with marks on the restricted cells, a
 * legend, and a cursor with a tooltip. Initialize paints the grid once and settles where it
 * stands; it has to come before the rest, which measures from that position. Draw raises the grid
 * and puts the marks and the legend over it, and DrawCursor adds the highlight for one place.
 * AreaOf holds the geometry for all of this, and PlaceAt goes the other way, from a position on
 * the screen to a place.
 */
#include "board/guardel/face.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "display/drawing/shapes.h"
#include "display/fonts/draw_text.h"
#include "display/layers/one_shots.h"
#include "display/theme/palette.h"
#include "resources/artwork/guardel.h"
#include "resources/string_ids.h"
#include "ui/clock/calendar.h"

namespace tavrel {
namespace {

struct GuardelLayout {
  int LegendTop;  // Both below the page's top.
  int GridTop;
  int NameWidth;
  int HeaderHeight;  // Of each of the two rows: AM and PM, and the hours.
  // Includes the line at the right and at the bottom, so it is also the distance from one cell to
  // the next.
  Size Cell;
  FontSize Font;
  FontSize NumberFont;
  FontSize HourCursorFont;
  FontSize DayCursorFont;
  FontSize TooltipFont;
  Size TooltipPadding;
  int TooltipOverlap;
};
// The grid's size follows from these. Full HD: 2 + 150 + 24 * 68 + 2 = 1786 wide and 2 + 2 * 65 +
// 7 * 53 + 2 = 505 high.
constexpr Themed<GuardelLayout> Layout{
    .FullHd = {.LegendTop = 155,
               .GridTop = 210,
               .NameWidth = 150,
               .HeaderHeight = 65,
               .Cell = {68, 53},
               .Font = {32, 32},
               .NumberFont = {28, 28},
               .HourCursorFont = {34, 34},
               .DayCursorFont = {36, 36},
               .TooltipFont = {26, 26},
               .TooltipPadding = {20, 15},
               .TooltipOverlap = 10},
    .Basic = {.LegendTop = 110,
              .GridTop = 150,
              .NameWidth = 80,
              .HeaderHeight = 35,
              .Cell = {37, 37},
              .Font = {20, 20},
              .NumberFont = {17, 17},
              .HourCursorFont = {22, 22},
              .DayCursorFont = {22, 22},
              .TooltipFont = {16, 16},
              .TooltipPadding = {10, 10},
              .TooltipOverlap = 5},
};
constexpr int Border = 2;
constexpr int LegendGap = 5;
constexpr int TooltipRadius = 5;

constexpr int Noon = HoursPerDay / 2;
// Days count from zero, which puts Sunday at 0 and Saturday at 6.
constexpr int Friday = 5;

constexpr Pixel HeaderTextColor = 0xFAFAFA;
constexpr Pixel TooltipTextColor = 0xF5F5F5;
constexpr BoxLook HeaderCursor{
    .Style = {BoxStyle::VerticalGradient, BoxStyle::GradientOverWholeBox}, .Fill = 0x4AD3D3, .GradientEnd = 0x0CB4B7};
// Outlines without a filled style, so that the mark of a restricted cell stays visible inside.
constexpr BoxLook CellCursor{
    .Style = {BoxStyle::Square, BoxStyle::InnerOutline}, .Outline = 0x293FAD, .InnerOutline = 0x10C2F7};

// Within the grid.
Rect AreaOf(GridPlace place) {
  const Size size{place.IsDayName() ? Layout->NameWidth : Layout->Cell.Width,
                  place.IsHourHeader() ? Layout->HeaderHeight : Layout->Cell.Height};
  const Point firstCell{Border + Layout->NameWidth, Border + 2 * Layout->HeaderHeight};
  // One formula serves cells and headers, provided a header's index is -1: it steps back from the
  // first cell by the header's own width or height. In Full HD day 1, hour 2 lies at x = 152 + 2 *
  // 68 = 288 and y = 132 + 53 = 185, and a day's name at x = 152 - 150 = 2.
  return Rect::At(firstCell + Point{place.Hour * size.Width, place.Day * size.Height}, size);
}

// The lines between the places are their last row and column.
Rect WithoutLines(const Rect& area) { return {area.X, area.Y, area.Width - 1, area.Height - 1}; }

// Both halves of the day run from 0 to 11, so 12 shows as 0 and 13 as 1. The AM and PM bands above
// tell them apart.
Result<String> HourNumber(int hour) { return Format(u"%d", hour % Noon); }

Result<String> HourRange(int hour) {
  // The last hour wraps: 23 ends at 0.
  const int end = (hour + 1) % HoursPerDay;
  // The end picks the text within each half. 9 to 10 is a plain morning hour, but 11 ends at 12
  // and takes the text for noon. 14 to 15 is a plain afternoon hour, but 23 ends at 0 and takes
  // the one for midnight. The numbers passed on are those of the 24-hour day.
  const StringId fromMorning = end < Noon ? Str::GuardelMorningHour : Str::GuardelHourToNoon;
  const StringId fromAfternoon = end < Noon ? Str::GuardelHourToMidnight : Str::GuardelAfternoonHour;
  return Format(ProgramString(hour < Noon ? fromMorning : fromAfternoon).View(), hour, end);
}

Status PaintHeader(Canvas grid, const Rect& area, Pixel fill, StringView text, FontSize font,
                   Pixel color = HeaderTextColor) {
  FillRect(grid, WithoutLines(area), fill);
  return RenderTextBox(grid.Part(area), text, {font, {TextFlag::Center, TextFlag::Blend}, color});
}

Rect HalfDayBand(int firstHour) {
  // Twelve cells wide in the upper header row. The PM band in Full HD starts at 152 + 12 * 68 =
  // 968 and is 816 wide.
  return {AreaOf({0, firstHour}).X, Border, Noon * Layout->Cell.Width, Layout->HeaderHeight};
}

Result<Bitmap> PaintGrid() {
  const Rect last = AreaOf({DaysPerWeek - 1, HoursPerDay - 1});
  // The whole bitmap starts in the color of the lines. The fills below spare the last row and
  // column of their areas, and what they spare is the grid's lines and border.
  Bitmap grid = TRY(AllocFilledBitmap({last.Right() + Border, last.Bottom() + Border}, Colors::Line));
  // The empty corner spans both header rows.
  FillRect(grid, WithoutLines({Border, Border, Layout->NameWidth, 2 * Layout->HeaderHeight}), Colors::Panel);
  TRY(PaintHeader(grid, HalfDayBand(0), Colors::Soft, ProgramString(Str::GuardelAm), Layout->Font, Black));
  TRY(PaintHeader(grid, HalfDayBand(Noon), Colors::Edge, ProgramString(Str::GuardelPm), Layout->Font));
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    TRY(PaintHeader(grid, AreaOf({GridPlace::Header, hour}), Colors::Panel, TRY(HourNumber(hour)), Layout->NumberFont));
  }
  for (int day = 0; day < DaysPerWeek; ++day) {
    TRY(PaintHeader(grid, AreaOf({day, GridPlace::Header}), Colors::Panel, WeekdayName(day), Layout->Font));
    for (int hour = 0; hour < HoursPerDay; ++hour) {
      FillRect(grid, WithoutLines(AreaOf({day, hour})), hour < Noon ? Colors::Ground : Colors::Ink);
    }
  }
  return grid;
}

// The box covers the text painted into the grid, so the text has to be drawn again over it, in the
// cursor's font and color.
Status DrawHeaderCursor(const Rect& area, StringView text, FontSize font) {
  TRY(ShowOnce(area.Origin(), TRY(RenderStyledBox(WithoutLines(area).Extent(), HeaderCursor))));
  return DrawTextAt(area, text, {font, TextFlag::Center, Colors::Ink});
}

}  // namespace

Status GuardelFace::Initialize(const Rect& page) {
  // The pixels have to be set before the position, which is centered by the size they give the
  // layer.
  grid_.SetPixels(TRY(PaintGrid()));
  grid_.Mix = MixOpaque;
  // Centered only from left to right. The height comes from the layout.
  grid_.Position = {page.Centered(grid_.Bounds().Extent()).X, page.Y + Layout->GridTop};
  legend_ = {grid_.Position.X, page.Y + Layout->LegendTop};
  return Status::Success;
}

Status GuardelFace::Draw(const ScheduleEditor& schedule) {
  grid_.Raise();
  const CachedImage& mark = GetCachedImage(*Art::GuardelMark);
  for (GridPlace cell; cell.Day < DaysPerWeek; ++cell.Day) {
    for (cell.Hour = 0; cell.Hour < HoursPerDay; ++cell.Hour) {
      if (schedule.IsRestricted(cell)) TRY(ShowOnce(BoundsOf(cell).Centered(mark.Extent()).Origin(), mark));
    }
  }
  return DrawLegend();
}

// Call it after Draw, which raises the grid. Headers get a filled box with their text, cells an
// outline and a tooltip.
Status GuardelFace::DrawCursor(GridPlace place) const {
  const Rect area = BoundsOf(place);
  if (place.IsDayName()) return DrawHeaderCursor(area, WeekdayName(place.Day), Layout->DayCursorFont);
  if (place.IsHourHeader()) return DrawHeaderCursor(area, TRY(HourNumber(place.Hour)), Layout->HourCursorFont);
  TRY(CreateBoxLayer(WithoutLines(area), CellCursor));
  return DrawTooltip(place);
}

std::optional<GridPlace> GuardelFace::PlaceAt(Point position) const {
  // Relative to the first cell, so that a negative coordinate means a header.
  const Point at = position - BoundsOf({0, 0}).Origin();
  // The sign has to be tested before dividing: integer division rounds toward zero, and -10 / 68
  // would give the first column instead of the header.
  const GridPlace place{at.Y < 0 ? GridPlace::Header : at.Y / Layout->Cell.Height,
                        at.X < 0 ? GridPlace::Header : at.X / Layout->Cell.Width};
  // With both coordinates negative the position is in the empty corner or beyond it, which is no
  // place.
  const bool exists = place.Day < DaysPerWeek && place.Hour < HoursPerDay && (at.X >= 0 || at.Y >= 0);
  // Sorts out what the division lets through: the AM and PM bands, the border and all beyond it.
  // In Full HD the hour headers reach 65 pixels above the first cell, so a position 100 above it
  // is in no place.
  return exists && BoundsOf(place).Contains(position) ? std::optional{place} : std::nullopt;
}

Rect GuardelFace::BoundsOf(GridPlace place) const { return AreaOf(place).MovedBy(grid_.Position); }

Status GuardelFace::DrawLegend() const {
  const CachedImage& image = GetCachedImage(*Art::GuardelLegend);
  TRY(ShowOnce(legend_, image));
  const Rect text{legend_.X + image.Width + LegendGap, legend_.Y, 0, image.Height};
  return DrawTextAt(text, ProgramString(Str::GuardelLegend), {.Font = Layout->Font, .Color = Colors::Soft});
}

// The box is sized to its text, so its width changes with the day and the hour.
Status GuardelFace::DrawTooltip(GridPlace cell) const {
  const String text = TRY(Format(u"%s , %s", WeekdayName(cell.Day).View(), TRY(HourRange(cell.Hour)).View()));
  const FontSize font = Layout->TooltipFont;
  const Size size{GetStringPixelWidth(text, font) + 2 * Layout->TooltipPadding.Width,
                  font.Height + 2 * Layout->TooltipPadding.Height};
  const Rect area = BoundsOf(cell);
  // Below the cell up to Thursday, above it on Friday and Saturday, so that the tooltip does not
  // hang out under the grid's last rows.
  Rect box =
      Rect::At({area.Right() - Layout->TooltipOverlap, cell.Day < Friday ? area.Bottom() : area.Y - size.Height}, size);
  // Moves the box to the cell's left side, with the same overlap. In Full HD the cell of hour 23
  // spans 1716 to 1784 within the grid. A box from 1774 would pass the grid's end at 1786, so it
  // ends at 1726 instead.
  if (box.Right() > grid_.Bounds().Right()) box.X = area.X + Layout->TooltipOverlap - size.Width;
  TRY(CreateBoxLayer(box, {.Style = {BoxStyle::Rounded, BoxStyle::Filled},
                           .Outline = Colors::Muted,
                           .Fill = Colors::Raised,
                           .Radius = TooltipRadius}));
  return DrawTextAt(box, text, {font, TextFlag::Center, TooltipTextColor});
}

}  // namespace tavrel
