#include "ui/controls/buttons.h"

#include "core/browser/callbacks.h"
#include "core/forms/defaults.h"
#include "core/forms/question.h"
#include "core/setup_run.h"

namespace tavrel {
namespace {

// An action whose suppressif compares with this value wants its driver called at each interval.
constexpr int16_t PollingCode = 11;
constexpr uint8_t ShortestPollInterval = 20;

}  // namespace

Response ActionButtonControl::HandleAction(Action& action) {
  if (action.Code() != ControlActionCode::Select || !IsChosenBy(action)) return Response::Ignored;
  Act();
  return Response::Consumed;
}

void ResetButtonControl::Act() {
  if (record_.Question.Is(ifr::Op::ResetButton))
    LoadDefaultStoreValues(record_, record_.Question.As<ifr::ResetButton>().DefaultId);
}

Response ActionControl::HandleAction(Action& action) {
  return action.IsTicks() ? HandleTicks() : ActionButtonControl::HandleAction(action);
}

void ActionControl::Act() {
  RouteActionConfig(record_);
  if (!record_.Flags.Has(ControlFlag::Callback)) return;
  InvokeQuestionCallback(record_, uefi::BrowserAction::Changed);
  // The driver may have opened a feature page over this one.
  RequestPageRedraw();
}

Response ActionControl::HandleTicks() {
  if (--countdown_ != 0) return Response::Ignored;
  countdown_ = record_.RefreshInterval;
  if (GetSuppressIfCompareValue(record_.Condition, record_.Question) != PollingCode) return Response::Consumed;
  countdown_ = std::max(countdown_, ShortestPollInterval);
  return ConsumedIf(!record_.Flags.Has(ControlFlag::Callback) || !IsError(InvokeActionCallback(record_)));
}

}  // namespace tavrel
