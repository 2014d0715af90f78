/*
 * Builds and draws the controls of the fan page: the list of fans, the mode tabs, the temperature
 * sources and the push buttons. Create has to run first, as it prepares the pictures, fonts and
 * positions; Draw then merely selects among them by the state it is given. A control's index in
 * its array is also its index in FanquilFocus, and for modes and sources its place in the tables
 * of the screen order.
 */
#include "board/fanquil/controls.h"

#include "board/fanquil/layout.h"
#include "core/hii/strings.h"
#include "display/drawing/panels.h"
#include "display/fonts/text_images.h"
#include "display/layers/screen.h"
#include "resources/artwork/fanquil.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

// Each in the order of the screen.
constexpr std::array ModeNames{Str::FanSilent, Str::FanStandard, Str::FanPerformance, Str::FanFullSpeed,
                               Str::FanCustomize};
// Names and values are paired by index, so this order has to agree with SourcesOnScreen.
constexpr std::array SourceNames{Str::MonitorCpu, Str::MonitorMainboard};
constexpr std::array ButtonNames{Str::FanDiscard, Str::Apply, Str::FanExit};

constexpr int SmallestFont = 8;
constexpr int HighlightLift = 3;

constexpr std::array<uint8_t, 1> BevelAlphas{40};
constexpr std::array<uint8_t, 2> ShadowAlphas{90, 40};
constexpr std::array<uint8_t, 4> GlowAlphas{70, 40, 20, 10};

constexpr GlowPanelLook PanelLook(Flags<PanelStyle> style, Pixel outline, Pixel fill) {
  return {style, BevelAlphas, ShadowAlphas, GlowAlphas, outline, outline, fill, Black, outline};
}
constexpr GlowPanelLook NormalPanel = PanelLook({PanelStyle::Shadow, PanelStyle::Glow}, FanColors::Quiet, Black);
constexpr GlowPanelLook HighlightedPanel =
    PanelLook({PanelStyle::Shadow, PanelStyle::Filled}, FanColors::Bright, 0x043395);
constexpr GlowPanelLook ChosenPanel =
    PanelLook({PanelStyle::Shadow, PanelStyle::Filled, PanelStyle::Glow}, FanColors::Chosen, 0x0B1934);

struct FittedFont {
  FontSize Font;
  int WidestText;
};

// The largest font up to `font` in which each of the texts fits.
FittedFont FitFont(std::span<const StringId> texts, FontSize font, int width) {
  // Width and height shrink together, one pixel at a time. At the smallest font the search ends
  // even if a text is still too wide, so WidestText can exceed `width` and callers have to allow
  // for it.
  for (;; font = {font.Width - 1, font.Height - 1}) {
    int widest = 0;
    for (const StringId text : texts) widest = std::max(widest, GetStringPixelWidth(ProgramString(text), font));
    if (widest <= width || font.Height <= SmallestFont) return {font, widest};
  }
}

// `font`, made smaller by as much as `from` was to become `to`.
FontSize ShrunkAlike(FontSize font, FontSize from, FontSize to) {
  // If {12, 24} was to become {10, 22}, then {10, 20} becomes {8, 18}.
  return {font.Width - from.Width + to.Width, font.Height - from.Height + to.Height};
}

void PaintUnderline(Canvas tab, int baseline) {
  constexpr std::array<uint8_t, 7> AlphasUpwards{50, 230, 120, 50, 20, 10, 5};
  const FanModeLayout& modes = FanLayout->Modes;
  const int width = tab.Width() - 2 * modes.UnderlineInset - modes.SeparatorWidth;
  // Seven rows are painted from here upwards: with a baseline of 30 in a tab that is high enough,
  // rows 40 to 34. The second is the strongest, and those above it fade out like a glow.
  int y = std::min(baseline + static_cast<int>(AlphasUpwards.size()) + 3, tab.Height() - 1);
  for (const uint8_t alpha : AlphasUpwards)
    TintRect(tab, {modes.UnderlineInset, y--, width, 1}, FanColors::Chosen, alpha);
}

// A line with its shadow, at the right end of a mode.
Status MakeSeparator(Layer& layer, const Rect& tab) {
  constexpr std::array<Pixel, 4> Columns{WithAlpha(FanColors::Quiet, Opaque), WithAlpha(Black, Opaque),
                                         WithAlpha(Black, 180), WithAlpha(Black, 120)};
  const Size size{FanLayout->Modes.SeparatorWidth, (tab.Height - 8) / 2};
  // The height is half of what remains after 8 pixels: 20 in a tab of 48. The line is lifted by as
  // much as a highlighted label.
  TRY(layer.Allocate(Rect::At({tab.Right() - 1 - size.Width, tab.Centered(size).Y - HighlightLift}, size)));
  layer.Mix = MixByAlpha;
  // Copies as many pixels as the row is wide, so SeparatorWidth must not exceed the four columns.
  layer.Edit().ForEachRow([&](std::span<Pixel> row) { std::copy_n(Columns.begin(), row.size(), row.begin()); });
  return Status::Success;
}

Status DrawPushButton(GraphicButton& button, bool available, bool highlighted) {
  button.SetPalette({.Text = available ? 0xC0C0C0u : 0x909090u, .HighlightText = FanColors::Bright});
  // A push button has no chosen state, so the active look is free to mark one that is unavailable.
  // Such a button does not get the focus either.
  button.SetActive(!available);
  button.SetFocus(available && highlighted);
  return button.Draw();
}

}  // namespace

Status FanControls::Create(const FanScenery& scenery, const FanList& fans) {
  CreateButtons();
  TRY(CreateRows(scenery, fans));
  TRY(CreateModes(scenery));
  return CreateSources(scenery);
}

Status FanControls::Draw(const FanState& entry, int row, FanquilFocus focus, std::optional<FanquilFocus> hovered) {
  // An empty `hovered` equals no control, so without a pointer on a control the focus alone
  // counts.
  const auto highlighted = [&](FanquilFocus control) { return control == focus || control == hovered; };
  for (int i = 0; i < std::ssize(rows_); ++i) TRY(rows_[i].Draw(i == row, highlighted({FanArea::List, i})));
  // IsAvailable is the only bound of this loop. The modes on offer have to come first on the
  // screen, and the index after the last mode has to be refused too.
  for (int i = 0; IsAvailable({FanArea::Modes, i}, entry); ++i) {
    TRY(modes_[i].Draw(ModesOnScreen[i] == entry.Edited.Mode, highlighted({FanArea::Modes, i})));
    // Drawn together with the mode to its right, so no separator follows the last mode shown.
    if (i > 0) separators_[i - 1].Raise();
  }
  for (int i = 0; entry.OffersSources() && i < std::ssize(sources_); ++i) {
    TRY(sources_[i].Draw(SourcesOnScreen[i] == entry.Edited.Source, highlighted({FanArea::Sources, i})));
  }
  for (const FanquilFocus button : {DiscardButton, ApplyButton, ExitButton}) {
    TRY(DrawPushButton(buttons_[button.Index], IsAvailable(button, entry), highlighted(button)));
  }
  return Status::Success;
}

// The index is not checked, so it has to belong to a control of that area. Areas without controls
// here give an empty rectangle.
Rect FanControls::BoundsOf(FanquilFocus control) const {
  switch (control.Area) {
    case FanArea::List: return rows_[control.Index].Button.Bounds();
    case FanArea::Modes: return modes_[control.Index].Button.Bounds();
    case FanArea::Sources: return sources_[control.Index].Button.Bounds();
    case FanArea::Buttons: return buttons_[control.Index].Bounds();
    default: return {};
  }
}

Status FanControls::CreateRows(const FanScenery& scenery, const FanList& fans) {
  const FanListLayout& list = FanLayout->List;
  const Rect& panel = FanLayout->SidePanel;
  std::array<StringId, FanList::Count> names{};
  for (int i = 0; i < FanList::Count; ++i) names[i] = fans[i].Name();

  const auto [font, widest] = FitFont(names, list.Font, panel.Width - 2 * list.TextMargin);
  // Normally the panel less its edge margins: 180 in a panel of 200 with margins of 10. If the
  // longest name does not fit even in the smallest font, the row grows with it and stays centered.
  const int width = std::max(2 * list.TextMargin + widest, panel.Width - 2 * list.EdgeMargin);
  for (int i = 0; i < FanList::Count; ++i) {
    const Rect area{panel.X + (panel.Width - width) / 2, list.FirstRowY + i * list.RowPitch, width,
                    list.ButtonHeight()};
    TRY(rows_[i].MakePanel(scenery, area, ProgramString(names[i]), font));
  }
  return Status::Success;
}

Status FanControls::CreateModes(const FanScenery& scenery) {
  constexpr int Count = ModesOnScreen.size();
  const FanModeLayout& modes = FanLayout->Modes;
  const int left = FanLayout->Divider.Right();
  const int room = PopupFrame::Bounds().Width - left;
  const int margins = 2 * modes.LabelMargin + modes.SeparatorWidth;
  // One font serves for all tabs, chosen so that the longest name fits an equal share of the room.
  // It is measured in the font of highlighted labels, so a tab need not change its width when it
  // gets the focus.
  const auto [font, widest] = FitFont(ModeNames, modes.FocusedFont, room / Count - margins);
  const int width = widest + margins;
  for (int i = 0; i < Count; ++i) {
    // What the tabs leave over is split between both sides. Five tabs of 150 in a room of 803
    // begin 26 pixels from the left.
    const Rect area{left + (room - Count * width) / 2 + i * width, modes.Y, width, modes.Height};
    TRY(modes_[i].MakeTab(scenery, area, ProgramString(ModeNames[i]), font));
    if (i + 1 < Count) TRY(MakeSeparator(separators_[i], area));
  }
  return Status::Success;
}

Status FanControls::CreateSources(const FanScenery& scenery) {
  constexpr int Spare = 10;
  const FanListLayout& list = FanLayout->List;
  const Rect graph = FanLayout->Graph.CurveArea();
  // The text width available to one of two buttons side by side above the graph's width. A graph
  // of 500 with a gap of 10 and text margins of 8 leaves (500 - 10 - 10) / 2 - 16 - 10 = 214.
  const int room = (graph.Width - list.SourceGap - Spare) / 2 - 2 * list.TextMargin - list.SourceGap;
  const auto [font, widest] = FitFont(SourceNames, list.Font, room);
  const int width = 2 * list.TextMargin + widest;
  // The pair ends at the right edge of the graph, so the first button starts two widths and a gap
  // before it.
  Rect area{graph.Right() - 2 * width - list.SourceGap, list.SourcesY, width, list.ButtonHeight()};
  for (size_t i = 0; i < sources_.size(); ++i, area.X += width + list.SourceGap) {
    TRY(sources_[i].MakePanel(scenery, area, ProgramString(SourceNames[i]), font));
  }
  return Status::Success;
}

void FanControls::CreateButtons() {
  constexpr int TextMargin = 6;
  // The artwork fixes the width, so the font has to give way to the longest name.
  const int width = GetCachedImage(Art::FanquilButton->Normal).Width;
  const FontSize font = FitFont(ButtonNames, gScreen->BaseFont(), width - 2 * TextMargin).Font;
  for (int i = 0; GraphicButton & button : buttons_) {
    button.SetImages(*Art::FanquilButton);
    // The gap is a quarter of the width: buttons of 100 start at 0, 125 and 250.
    button.SetPosition(FanLayout->Buttons + Point{i * (width + width / 4), 0});
    button.SetFont(font);
    button.SetText(ProgramString(ButtonNames[i++]));
  }
}

Status FanControls::Radio::MakePanel(const FanScenery& scenery, const Rect& area, StringView text,
                                     FontSize highlightedFont) {
  // Takes a fresh copy of the scenery for each look. The panels let the background through, and
  // painting one over another would mix them.
  const auto paint = [&](const GlowPanelLook& look) -> Result<Bitmap> {
    Bitmap image = TRY(CopyOf(scenery.Under(area)));
    TRY(DrawGlowPanel(image, look));
    return image;
  };
  Bitmap normal = TRY(paint(NormalPanel));
  Bitmap highlighted = TRY(paint(HighlightedPanel));
  Bitmap chosen = TRY(paint(ChosenPanel));
  Button.SetOwnImages(std::move(normal), std::move(highlighted), std::move(chosen));
  Button.SetPosition(area.Origin());
  Button.SetText(text);
  // The base font shrinks by as much as the list font had to. No text position is set for panels,
  // so Draw leaves its placing to the button.
  Normal.Font = ShrunkAlike(gScreen->BaseFont(), FanLayout->List.Font, highlightedFont);
  Highlighted.Font = highlightedFont;
  return Status::Success;
}

Status FanControls::Radio::MakeTab(const FanScenery& scenery, const Rect& area, StringView text,
                                   FontSize highlightedFont) {
  const FanModeLayout& modes = FanLayout->Modes;
  // Both labels shrink by the same amount, which keeps the step between normal and highlighted.
  const FontSize font = ShrunkAlike(modes.Font, modes.FocusedFont, highlightedFont);
  // Worked out from the unshrunk line height and the shrunk font. Both labels and the underline
  // use this one baseline, so they stay aligned.
  const int baseline = (modes.Height - modes.Font.LineHeight()) / 2 + font.Height;
  const auto label = [&](FontSize size, int lift) -> Result<Label> {
    // Rendered for its measurements alone; the button draws the text itself. Subtracting the
    // ascent puts the letters on the baseline, and the separator's width is left out of the
    // centering.
    const auto image = TRY(RenderStringImage(text, size, White));
    return Label{size, Point{(area.Width - modes.SeparatorWidth - image.Width) / 2, baseline - lift - image.Ascent}};
  };
  Normal = TRY(label(font, 0));
  Highlighted = TRY(label(highlightedFont, HighlightLift));

  Bitmap plain = TRY(CopyOf(scenery.Under(area)));
  Bitmap chosen = TRY(CopyOf(plain));
  PaintUnderline(chosen, baseline);
  // Highlighting changes the font, position and color of a tab's text, so there is no picture for
  // it.
  Button.SetOwnImages(std::move(plain), {}, std::move(chosen));
  Button.SetPosition(area.Origin());
  Button.SetText(text);
  return Status::Success;
}

Status FanControls::Radio::Draw(bool chosen, bool highlighted) {
  const Label& label = highlighted ? Highlighted : Normal;
  Button.SetFont(label.Font);
  // Tabs have a position for either label, because the larger text needs another origin and is
  // lifted.
  if (label.Position) Button.SetTextPosition(*label.Position);
  // A chosen control keeps its color when highlighted, so that the choice remains visible under
  // the focus.
  Button.SetPalette({.Text = chosen ? FanColors::Chosen : FanColors::Quiet,
                     .HighlightText = chosen ? FanColors::Chosen : FanColors::Bright});
  Button.SetActive(chosen);
  Button.SetFocus(highlighted);
  return Button.Draw();
}

}  // namespace tavrel
