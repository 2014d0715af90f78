#include "ui/application/page.h"

#include "core/dynamic/dynamic_page.h"
#include "ui/application/language_selector.h"
#include "ui/controls/control_types.h"
#include "ui/controls/rtc_alarm.h"

namespace tavrel {
namespace {

// A record that makes no control is left out, but lack of memory fails the page.
Result<Frame::Controls> CreateControls(std::span<const ControlRecord> records) {
  Frame::Controls controls;
  RtcAlarmControl* alarm = nullptr;
  for (const ControlRecord& record : records) {
    if (IsLanguageQuestion(record) || (alarm != nullptr && alarm->Absorb(record))) continue;
    if (RtcAlarmControl::IsSwitch(record)) {
      auto made = TRY(Make<RtcAlarmControl>(record));
      TRY(made->Initialize());
      alarm = made.get();
      TRY(controls.Append(std::move(made)));
      continue;
    }
    auto control = CreateControl(record);
    if (control.Error() == Status::OutOfResources) return control.Error();
    if (control) TRY(controls.Append(std::move(*control)));
  }
  return controls;
}

}  // namespace

Status Page::Prepare() {
  if (built_) {
    items_.SizeControls();
    return Status::Success;
  }
  auto rows = ExpandDynamicPage(number_);
  auto controls = rows ? CreateControls(rows->Records) : rows.Error();
  const Status status = controls.Error();
  built_ = !IsError(status) && !rows->IsDynamic;
  items_.SetControls(std::move(controls).ValueOr({}));
  clonedOpcodes_ = std::move(rows).ValueOr({}).Opcodes;
  return status;
}

}  // namespace tavrel
