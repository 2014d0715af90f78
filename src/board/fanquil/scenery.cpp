/*
 * Paints the unchanging background of the fan page into a single bitmap, so that drawing it later
 * means just raising one layer. Paint takes the frame's body from the top of the modes down to the
 * bottom and adds the side panel, the graph's box with its grid, the axis labels and the help. The
 * helpers take positions straight from FanLayout, because the canvas they get is shifted to screen
 * coordinates. The finished pixels also serve as the ground on which other parts blend their own.
 */
#include "board/fanquil/scenery.h"

#include "base/format.h"
#include "board/fanquil/layout.h"
#include "core/hii/strings.h"
#include "display/drawing/shapes.h"
#include "display/fonts/text_images.h"
#include "resources/string_ids.h"

// Each canvas here has the coordinates of the screen.
namespace tavrel {
namespace {

constexpr int Border = FanGraphLayout::Border;
constexpr int LabelGap = 6;
constexpr int UnitGap = 10;
constexpr int DividerLine = 2;

// The lower half mirrors the upper.
void PaintSidePanel(Canvas screen) {
  const Canvas panel = screen.Part(FanLayout->SidePanel);
  const Canvas upper = panel.Part({0, 0, panel.Width(), panel.Height() / 2});
  RenderStyledBox(upper, upper.Bounds(),
                  {.Style = {BoxStyle::VerticalGradient, BoxStyle::GradientOverWholeBox},
                   .Fill = 0x050723,
                   .GradientEnd = 0x002267,
                   .Range = {.Last = FanLayout->SidePanelGradientRows}});
  // Row 0 goes to the last row and the last upper row to the one just below it: 389 to 390 of 780
  // in Full HD. The height has to be even, or the middle row stays unpainted.
  for (int y = 0; y < upper.Height(); ++y) std::ranges::copy(upper.Row(y), panel.Row(panel.Height() - 1 - y).begin());
  // Of the divider's 7 pixels just these are painted. The rest is a gap before the graph.
  FillRect(screen, Rect::At(FanLayout->Divider.Origin(), {DividerLine, FanLayout->Divider.Height}), FanColors::Line);
}

Status PaintGraphBox(Canvas screen) {
  const FanGraphLayout& graph = FanLayout->Graph;
  // Grown by the border, so that the outlines do not take pixels from the curves.
  const Canvas box = screen.Part(graph.CurveArea().Inset(-Border));
  RenderStyledBox(box, box.Bounds(),
                  {.Style = {BoxStyle::Square, BoxStyle::InnerOutline, BoxStyle::HorizontalGradient},
                   .Outline = FanColors::Line,
                   .InnerOutline = 0x28474E,
                   .Fill = 0x3A3A3A,
                   .GradientEnd = 0x1F1F1F});
  // Counts the inner lines, as the box itself marks both ends. Full HD has 400 / 40 - 1 = 9 lines
  // for the duty, one per 10 %, and 900 / 45 - 1 = 19 for the temperature, one per 5 °C.
  const auto lines = [](int length, int step) { return GridLines{step, length / step - 1, FanColors::Line}; };
  return DrawGridLines(screen, graph.CurveArea(), lines(graph.Curves.Height, 10 * graph.PerPercent()),
                       lines(graph.Curves.Width, 5 * graph.PerDegree()));
}

Result<ImageRecord> AxisLabel(StringView text) {
  return RenderStringImage(text, FanLayout->Graph.AxisFont, FanColors::Bright);
}

Status PaintDutyAxis(Canvas screen) {
  const Rect box = FanLayout->Graph.CurveArea().Inset(-Border);
  const auto unit = TRY(AxisLabel(ProgramString(Str::PercentSign)));
  BlendRectToBuffer(screen, {box.X - unit.Width / 2, box.Y - unit.Height - LabelGap}, unit);
  for (const int duty : {0, 50, 100}) {
    const auto label = TRY(AxisLabel(TRY(Format(u"%d", duty))));
    // Duty grows upwards while y grows downwards. 50 % in Full HD is 761 - 200 = 561, and the
    // label is centered on that row.
    const int line = FanLayout->Graph.Origin().Y - duty * FanLayout->Graph.PerPercent();
    BlendRectToBuffer(screen, {box.X - LabelGap - label.Width, line - label.Height / 2}, label);
  }
  return Status::Success;
}

Status PaintTemperatureAxis(Canvas screen) {
  const Rect area = FanLayout->Graph.CurveArea();
  const int top = area.Bottom() + Border + LabelGap;
  // Zero is left out, since the duty axis already has a 0 at this corner.
  for (const int temperature : {25, 50, 75, 100}) {
    const auto label = TRY(AxisLabel(TRY(Format(u"%d", temperature))));
    const int left = area.X + temperature * FanLayout->Graph.PerDegree() - label.Width / 2;
    BlendRectToBuffer(screen, {left, top}, label);
  }
  // Beside the graph's corner, where it stays clear of the last number.
  const auto unit = TRY(AxisLabel(ProgramString(Str::DegreesCelsius)));
  BlendRectToBuffer(screen, {area.Right() + Border + UnitGap, area.Bottom() + Border - unit.Height}, unit);
  return Status::Success;
}

}  // namespace

Status FanScenery::Paint(const PopupFrame& frame) {
  const int top = FanLayout->Modes.Y;
  const Rect area{0, top, PopupFrame::Bounds().Width, PopupFrame::Bounds().Bottom() - top};
  Bitmap pixels = TRY(frame.BodyUnder(area));
  // The negative offset makes row 0 of the bitmap answer to row top of the screen, 170 in Full HD.
  // Nothing may be painted above that row, where the bitmap has no pixels.
  const Canvas screen = Canvas{pixels}.Part({0, -top, area.Width, area.Bottom()});
  PaintSidePanel(screen);
  TRY(PaintGraphBox(screen));
  TRY(PaintDutyAxis(screen));
  TRY(PaintTemperatureAxis(screen));
  TRY(RenderTextBox(screen.Part(FanLayout->Help), ProgramString(Str::FanquilHelp),
                    {FanLayout->HelpFont, {TextFlag::Top, TextFlag::Wrap, TextFlag::Blend}, FanColors::Bright}));
  layer_.Position = area.Origin();
  layer_.Mix = MixOpaque;
  // Comes after the last step that can fail. Until then the layer is empty and IsPainted answers
  // false, so the page's next draw starts over.
  layer_.SetPixels(std::move(pixels));
  return Status::Success;
}

}  // namespace tavrel
