// A picture with some of everything that the display engine draws. It runs in the simulator and in QEMU, so it keeps
// to what firmware has, and it needs no artwork.
#pragma once

#include "display/drawing/fills.h"
#include "display/drawing/panels.h"
#include "display/drawing/popup_shadow.h"
#include "display/drawing/shapes.h"
#include "display/fonts/draw_text.h"
#include "display/fonts/input_box.h"
#include "display/graphics/console_graphics.h"
#include "display/layers/backdrop.h"
#include "display/layers/graphics_ui.h"
#include "display/layers/one_shots.h"
#include "display/pointer.h"

namespace tavrel {

// Start has to succeed before anything is drawn, since all sizes and fonts come from gScreen.
// DrawPage puts a list of texts on the screen; DrawAll lays a popup and a strip of shapes over its
// blurred copy. Steps hand their errors up through TRY, and the destructor cleans up after a scene
// that stopped halfway.
class Scene : Pinned {
 public:
  ~Scene() {
    // The backdrop is a member and would otherwise be destroyed after this body, when the screen
    // it restores is already shut down.
    backdrop_.Restore();
    ShutdownGraphicsUi();
  }

  Status Start() {
    const auto themeOf = [](FontSize font, int rowHeight) {
      return DisplayTheme{.BaseFont = font,
                          .RowHeight = rowHeight,
                          .ColumnDivisor = 8,
                          .ShadedBar = {0x309F9F9F, 0x8F56DDFF, 0x5C000000, 0x77000000},
                          .InputBox = {.TextInset = 8}};
    };
    TRY(InitGraphicsUi({.FullHd = themeOf({26, 26}, 39), .Basic = themeOf({16, 16}, 28)}));
    const BoxLook ground{.Style = BoxStyle::VerticalGradient, .Fill = 0x0B1218, .GradientEnd = 0x10343E};
    // A computed gradient takes the place of a background image. It is as large as the screen, so
    // it can only be made once InitGraphicsUi has set the extent.
    gScreen->BackgroundLayer.SetPixels(TRY(RenderStyledBox(gScreen->Extent(), ground)));
    return Status::Success;
  }

  // As setup draws a page for every key: all of it, over its background.
  Status DrawPage(int focus) {
    // The frame layer wipes the list back to the background, so nothing of the page before shows
    // between the new texts.
    TRY(CreateFrameLayer(ListArea()));
    // Only rows that fit whole are drawn. In a picture of 1024 x 768 with rows of 28 the list is
    // 512 high, which gives 18 rows, 0 to 17.
    for (int row = 0; RowArea(row).Bottom() <= ListArea().Bottom(); ++row) TRY(DrawRow(row, row == focus));
    RedrawScreen();
    return Status::Success;
  }

  static Status DrawRow(int row, bool focused) {
    // The focus wins over the disabled state, which falls on rows 4, 9, 14 and so on.
    const TextState state = focused ? TextState::Highlighted : row % 5 == 4 ? TextState::Disabled : TextState::Normal;
    return DrawTextWithState(RowArea(row), Phrases[row % Phrases.size()], gScreen->BaseFont(), state);
  }

  // A page, blurred, under a popup that speaks every language and a strip of shapes.
  Status DrawAll() {
    // The page has to be redrawn before the blur, which works on what the screen shows; DrawPage
    // does that at its end.
    TRY(DrawPage(1));
    const Size screen = gScreen->Extent();
    // In a picture of 1024 x 768 with rows of 28 this is 640 x 420 at (256, 60), which leaves the
    // strip of shapes, also 640 wide, its place below at y = 488.
    const Rect window{screen.Width / 4, 60, screen.Width * 5 / 8, 15 * gScreen->Theme.RowHeight};
    TRY(backdrop_.BlurScreenBehindDialog(window));
    TRY(DrawWindow(window));
    TRY(DrawTexts(window.Inset(30)));
    TRY(DrawShapes({window.X, window.Bottom() + 8}));
    RedrawScreen();
    return Status::Success;
  }

  // Stands in for a pointer driver for one redraw.
  static void PointAtFarCorner() {
    PointerProtocol driver{};
    const Point corner{gScreen->Extent().Width - 1, gScreen->Extent().Height - 1};
    // The three values are put back when the function returns, before the local objects they point
    // to are gone. The redraw therefore has to happen in here.
    const ScopedValue present{gPointerProtocol, &driver};
    const ScopedValue x{gScreen->PointerState.X, &corner.X};
    const ScopedValue y{gScreen->PointerState.Y, &corner.Y};
    RedrawScreen();
  }

  static Rect ListArea() {
    const Size screen = gScreen->Extent();
    // For 1024 x 768 this gives 682 x 512 at (32, 192).
    return {32, screen.Height / 4, screen.Width * 2 / 3, screen.Height * 2 / 3};
  }
  static Rect RowArea(int row) {
    const int height = gScreen->Theme.RowHeight;
    return {ListArea().X + 16, ListArea().Y + row * height, ListArea().Width - 32, height};
  }

  // DrawTexts puts one phrase in each of rows 0 to 7 and its shaded bar in row 8, so a ninth
  // phrase would collide with the bar. DrawRow starts over after the last one.
  static constexpr std::array<StringView, 8> Phrases{u"Save configuration changes and exit setup? ←↑→↓",
                                                     u"保存配置更改并退出设置？",
                                                     u"儲存組態變更並離開設定？",
                                                     u"¿Guardar la configuración y salir? Año, ñandú",
                                                     u"Änderungen übernehmen und schließen?",
                                                     u"Сохранить изменения и выйти из настройки?",
                                                     u"변경 사항을 저장하고 종료하시겠습니까?",
                                                     u"変更を保存してセットアップを終了しますか？"};

 private:
  static constexpr Pixel Teal = 0x1897A3;
  static constexpr Pixel Light = 0xD2D2D2;

  static Status DrawWindow(const Rect& window) {
    // The window is painted onto a copy of what lies beneath it, which is the blurred page by now,
    // so the tint and the shadow blend with that.
    Bitmap pixels = TRY(CopyRectFromBuffer(gScreen->Shown(), window));
    const Rect body = PopupBody(window.Extent());
    TintRect(pixels, body.Inset(1), 0x03545C, 204);
    // The tint starts 1 pixel inside the body and this opaque fill 12, so a tinted rim 11 pixels
    // wide stays visible around it.
    FillRect(pixels, body.Inset(12), 0x012928);
    DrawPopupOutline(pixels);
    DrawSoftShadow(pixels);
    // Everything is already blended into the copy, so the layer itself can be opaque.
    return ShowOnce(window.Origin(), std::move(pixels), MixOpaque);
  }

  static Status DrawTexts(const Rect& area) {
    const FontSize font = gScreen->BaseFont();
    const int height = gScreen->Theme.RowHeight;
    const auto row = [&](int index, int rows = 1) {
      return Rect{area.X, area.Y + index * height, area.Width - 8, rows * height};
    };
    for (int index = 0; const StringView phrase : Phrases) TRY(DrawTextAt(row(index++), phrase, {font}));
    TRY(CreateShadedBarLayer(row(8)));
    // The escape sequences switch the colour within the line: green for the fan, then back to
    // white, then red for the temperature.
    TRY(DrawFormattedText(row(9), u"Fan: \x1B[1;32;40mquiet\x1B[1;37;40m, CPU: \x1B[1;31;40m91 °C", {font}));
    // The wrapped text gets rows 10 and 11, which is why the input box comes in row 12.
    TRY(DrawTextAt(row(10, 2),
                   u"A long help text is wrapped at its spaces, and each of the lines that come of it is centred in "
                   u"the box, quite apart from the others.",
                   {font, {TextFlag::Wrap, TextFlag::Center}, HighlightTextColor}));
    return RenderInputBox({.Area = row(12), .Text = u"Jiffy (typed) 1920", .Font = font, .Editing = true, .Caret = 5});
  }

  static Status DrawShapes(Point corner) {
    using enum BoxStyle;
    static constexpr std::array<uint8_t, 4> Rings{120, 80, 40, 20};
    constexpr Size Cell{72, 56};
    // Eight cells of 72 x 56, each followed by a gap of 8, make 640 x 56. The strip starts as a
    // copy of the screen, so the gaps and what a shape leaves free show the scene.
    Bitmap strip = TRY(CopyRectFromBuffer(gScreen->Shown(), Rect::At(corner, {8 * (Cell.Width + 8), Cell.Height})));
    // Each cell is a view into the strip and not a copy, so the shapes draw straight into it with
    // coordinates of their own. The strip may be moved away only after the last of them.
    const auto cell = [&](int index) { return Canvas{strip}.Part(Rect::At({index * (Cell.Width + 8), 0}, Cell)); };

    RenderOutlinedBox(cell(0), {.Style = {Rounded, InnerOutline, ShadedUp},
                                .Outline = Light,
                                .InnerOutline = Teal,
                                .Fill = 0x102020,
                                .ShadeStep = 0x010303,
                                .Radius = 10});
    const BoxLook fade{.Style = {Square, HorizontalGradient}, .Outline = Light, .Fill = Teal, .GradientEnd = 0x201040};
    // The box is rendered into a bitmap of its own and then blended, which also covers the path by
    // alpha with smooth edges.
    DrawLayerToBuffer(cell(1), {}, TRY(RenderStyledBox(Cell, fade)), {.UseLayerAlpha = true, .SmoothEdges = true});
    DrawTwoToneBox(cell(2), {Light, Teal, 0x707070, 0x404040, 0x101010, 0x383838});
    TRY(DrawCloseButtonImage(cell(3), {{PanelStyle::Glow, PanelStyle::CutCorners}, White, White, Black, White, 6}));
    TRY(DrawCloseButtonImage(cell(4), {PanelStyle::Shadow, Light, Light, 0x646464, White}));
    TRY(DrawGlowPanel(cell(5), {{PanelStyle::Filled, PanelStyle::Shadow, PanelStyle::Glow},
                                Rings,
                                Rings,
                                Rings,
                                Light,
                                White,
                                0x083F4D,
                                Black,
                                Teal}));
    TRY(DrawGridLines(cell(6), cell(6).Bounds(), {8, 7, Teal}, {8, 9, Teal}));
    DrawLine(cell(6), {0, 50}, {71, 4}, White);
    DrawTriangle(cell(7), {36, 2}, {4, 53}, {68, 53}, Light);
    // The centre of the cell, around (36, 28), lies inside the triangle. Its outline in Light has
    // to be drawn first and be closed, as it is what stops the fill.
    TRY(FloodFillFromCenter(cell(7), Teal, Light));
    return ShowOnce(corner, std::move(strip), MixOpaque);
  }

  Backdrop backdrop_;
};

}  // namespace tavrel
