#include "ui/clock/clock_panel.h"

#include "display/drawing/shapes.h"
#include "display/layers/screen.h"
#include "resources/artwork/clock.h"

namespace tavrel {
namespace {

struct ClockMetrics {
  int TextInset;
  int HourHand;
  int MinuteHand;
  int SecondHand;
};
constexpr Themed<ClockMetrics> Metrics{
    .FullHd = {.TextInset = 16, .HourHand = 45, .MinuteHand = 64, .SecondHand = 55},
    .Basic = {.TextInset = 8, .HourHand = 28, .MinuteHand = 43, .SecondHand = 35},
};

constexpr int ArrowGap = 2;
constexpr int SeparatorGap = 4;
constexpr int TextBoxPadding = 8;
constexpr int HandStart = 5;
constexpr Pixel SecondHandColor = 0x787878;

// A hand's position counts minutes, clockwise from twelve o'clock.
constexpr int Quarter = 15;

int Sine(int position, int radius) {
  constexpr int One = 1'000'000;
  constexpr std::array<int, Quarter + 1> FirstQuarter{0,      104528, 207912, 309017, 406737, 500000, 587785, 669131,
                                                      743145, 809017, 866025, 913545, 951057, 978148, 994522, One};
  const int inHalf = position % (2 * Quarter);
  const int length = (FirstQuarter[std::min(inHalf, 2 * Quarter - inHalf)] * radius + One / 2) / One;
  return position / (2 * Quarter) % 2 == 0 ? length : -length;
}

Point OnDial(Canvas face, int position, int radius) {
  return face.Bounds().Center() + Point{Sine(position, radius), -Sine(position + Quarter, radius)};
}

// Near 3 and 9 o'clock a hand widens up and down, elsewhere sideways.
Point Across(int position, int distance) {
  const int inHalf = position % (2 * Quarter);
  return inHalf >= 10 && inHalf <= 20 ? Point{0, distance} : Point{distance, 0};
}

void DrawTaperedHand(Canvas face, int position, int length) {
  constexpr int ThinTip = 4;
  const Point start = OnDial(face, position, HandStart);
  for (const int spread : {-2, 2, -1, 1})
    DrawLine(face, OnDial(face, position, length - ThinTip), start + Across(position, spread), Black);
  DrawLine(face, OnDial(face, position, length), start, Black);
}

void DrawSecondHand(Canvas face, int position) {
  const Point tip = OnDial(face, position, Metrics->SecondHand);
  const Point start = OnDial(face, position, HandStart);
  for (const Point offset : {Point{}, Across(position, 1)})
    DrawLine(face, tip + offset, start + offset, SecondHandColor);
}

}  // namespace

ClockPanel::ClockPanel(TimeEditor& editor) : PickerPanel{editor} {
  more_.SetImages(*Art::ClockUp);
  less_.SetImages(*Art::ClockDown);
  textBox_.Width = 2 * (Metrics->TextInset + TextWidth(u":") + SeparatorGap) + 3 * FieldWidth(2);
  textBox_.Height = gScreen->ItemHeight() + TextBoxPadding;
}

int ClockPanel::NeededWidth() const { return textBox_.Width + ArrowGap + more_.Bounds().Width; }

void ClockPanel::SetBounds(const Rect& bounds) {
  textBox_ = Rect::At({bounds.Center().X - NeededWidth() / 2, bounds.Bottom() - textBox_.Height}, textBox_.Extent());
  faceArea_ = {bounds.X, bounds.Y, bounds.Width, bounds.Height - textBox_.Height - Metrics->TextInset};
  more_.SetPosition({textBox_.Right() + ArrowGap, textBox_.Y});
  less_.SetPosition({textBox_.Right() + ArrowGap, textBox_.Bottom() - less_.Bounds().Height});

  const Rect hour{textBox_.X + Metrics->TextInset, textBox_.Y + TextBoxPadding / 2, FieldWidth(2),
                  gScreen->ItemHeight()};
  const int pitch = hour.Width + TextWidth(u":") + SeparatorGap;
  fields_ = {{{PickerField::Hour, hour},
              {PickerField::Minute, hour.MovedBy({pitch, 0})},
              {PickerField::Second, hour.MovedBy({2 * pitch, 0})}}};
}

Status ClockPanel::Draw() {
  DrawFace();
  TRY(DrawBox(textBox_));
  more_.Draw();
  less_.Draw();
  return DrawFields(fields_, u":");
}

Response ClockPanel::HandleAction(Action& action) {
  return std::max(HandleFields(fields_, action), HandleArrows(action, &TimeEditor::StepTimeOfDay));
}

Status ClockPanel::DrawFace() const {
  const CachedImage& dial = GetCachedImage(*Art::ClockFace);
  Bitmap face = TRY(CopyOf(dial));
  const uefi::Time& time = editor_.Time();
  DrawTaperedHand(face, time.Hour % 12 * 5 + time.Minute / 12, Metrics->HourHand);
  DrawTaperedHand(face, time.Minute, Metrics->MinuteHand);
  DrawSecondHand(face, time.Second);
  return ShowOnce(faceArea_.Centered(dial.Extent()).Origin(), std::move(face), dial.HasAlpha ? MixByAlpha : MixKeyed);
}

}  // namespace tavrel
