#include "ui/popups/busy_box.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "display/layers/screen.h"
#include "resources/string_ids.h"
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
  busy->message_ = TRY(String::From(message));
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
  receivedKilobytes_.reset();
  Show(message);
}

void BusyBox::SetReceived(uint64_t bytes) {
  const uint64_t kilobytes = bytes >> 10;
  if (std::exchange(receivedKilobytes_, kilobytes) == kilobytes) return;
  percent_ = 0;
  const auto received = Format(ProgramString(Str::KilobytesReceived), kilobytes);
  if (!received) return;
  if (const auto text = Format(u"%s (%s)", message_.View(), received->View())) Show(text->View());
}

void BusyBox::Show(std::optional<StringView> message) {
  const TplScope holdTimer{std::max(CurrentTpl(), ClockTpl)};
  box_->Update(receivedKilobytes_ ? 0 : FullPercent, percent_, message);
}

}  // namespace tavrel
