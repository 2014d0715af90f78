#include "ui/popups/popup_entry.h"

#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "display/fonts/measure.h"
#include "display/layers/screen.h"
#include "ui/popups/popup_window.h"
#include "ui/widgets/edit_box.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;

struct EntryMetrics {
  int Padding;  // What the window is wider than its text.
  int Height;   // Without the line of text.
  int Margin;
  int FieldTop;
};
constexpr Themed<EntryMetrics> Metrics{
    .FullHd = {.Padding = 96, .Height = 124, .Margin = 32, .FieldTop = 75},
    .Basic = {.Padding = 64, .Height = 79, .Margin = 16, .FieldTop = 51},
};

// The field is made for a text of this many characters at most; a longer one scrolls.
constexpr size_t MostVisibleCharacters = 32;

class PopupEntry : public PopupWindow {
 public:
  Status Initialize(String title, size_t maximum, EntryKind kind, StringView proposal) {
    title_ = std::move(title);
    TRY(field_.Initialize(maximum));
    field_.Look.Masked = kind == EntryKind::Password;
    field_.SetText(proposal);
    field_.SetFocus(true);
    LayOut(maximum);
    return Status::Success;
  }

  Status Draw() override {
    TRY(PopupWindow::Draw());
    return field_.Draw();
  }

  Response HandleAction(Action& action) override {
    const Response window = PopupWindow::HandleAction(action);
    if (Taken(window)) return window;
    const Code code = action.Code();
    accepted_ = code == Code::Select;
    if (accepted_ || code == Code::Cancel) return Response::Finished;
    if (code == Code::Up || code == Code::Down) return Response::Ignored;

    const char16_t character = TypedCharacter(action);
    const bool refused = field_.Look.Masked && character != 0 && !IsPrintableAscii(character);
    const Response response = refused ? Response::Ignored : field_.HandleAction(action);
    if (!Taken(response) && action.IsKey() && !IsSilentKey(action.Key)) CallHook(RejectedKeyHook);
    return response;
  }

  Result<Secret> Entry() const {
    if (!accepted_) return Status::Unsupported;
    const ByteSpan text = BytesOfAll(field_.Text());
    return Secret::From(text, text.size() + sizeof(char16_t));
  }

 private:
  void LayOut(size_t maximum) {
    const FontSize font = gScreen->BaseFont();
    const int typicalText =
        GetStringPixelWidth(u"0", font) * static_cast<int>(std::min(maximum, MostVisibleCharacters));
    const int text = std::max(GetStringPixelWidth(field_.Text(), font), typicalText);
    CenterOnScreen({std::max(text + Metrics->Padding, WidthForTitle(title_)), Metrics->Height + font.LineHeight()});
    field_.Place({Bounds().X + Metrics->Margin, Bounds().Y + Metrics->FieldTop, Bounds().Width - 2 * Metrics->Margin,
                  Theme->Row.Height});
  }

  EditBox field_;
  bool accepted_ = false;
};

}  // namespace

Result<Secret> PopupEntryString(StringId title, size_t maximum, EntryKind kind, StringView proposal) {
  if (!gScreen) return Status::NotStarted;
  const auto popup = TRY(Make<PopupEntry>());
  TRY(popup->Initialize(ProgramString(title), maximum, kind, proposal));
  TRY(RunModal(*popup));
  return popup->Entry();
}

}  // namespace tavrel
