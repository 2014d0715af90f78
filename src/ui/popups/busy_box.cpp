#include "ui/popups/busy_box.h"

#include "display/layers/screen.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

constexpr uint32_t FullPercent = 100;
// The highest at which the clock may be read.
constexpr Tpl ClockTpl = Tpl::Callback;

void DrawClock() {
  if (gApplication == nullptr) return;
  gApplication->DrawClock();
  RedrawScreen();
}

}  // namespace

Result<Owned<BusyBox>> BusyBox::Open(StringView title, StringView message, MessageBoxType type) {
  auto busy = TRY(Make<BusyBox>());
  busy->box_ = TRY(ProgressBox::Open(title, message, type));
  busy->timer_ =
      TRY(CreateTimerEvent(uefi::TimerType::Periodic, 1s, [](EventHandle, void*) { DrawClock(); }, nullptr, ClockTpl));
  return busy;
}

// What the box uncovers has the time at which it opened.
BusyBox::~BusyBox() {
  timer_.Close();
  box_.reset();
  DrawClock();
}

void BusyBox::SetPercent(uint32_t percent) {
  if (std::exchange(percent_, percent) != percent) Show({});
}

void BusyBox::SetMessage(StringView message) {
  if (message_ == message) return;
  message_ = String::From(message).ValueOr({});
  Show(message);
}

void BusyBox::Show(std::optional<StringView> message) {
  const TplScope holdTimer{std::max(CurrentTpl(), ClockTpl)};
  box_->Update(FullPercent, percent_, message);
}

}  // namespace tavrel
