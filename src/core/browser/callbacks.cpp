#include "core/browser/callbacks.h"

#include "base/scope.h"
#include "core/browser/action_requests.h"
#include "core/browser/callback_value.h"
#include "core/forms/question.h"
#include "core/hii/protocols.h"
#include "core/hii/strings.h"
#include "core/setup_run.h"
#include "core/variables/cache.h"
#include "core/variables/config_routing.h"
#include "core/variables/driver_call.h"
#include "core/variables/question_value.h"

namespace tavrel {
namespace {

using ifr::Op;
using uefi::BrowserAction;
using uefi::BrowserActionRequest;

bool HasDriver(const ControlRecord& control) {
  return control.Hii != OwnPackageMarker() && IsQuestion(control.Question);
}

Result<BrowserActionRequest> CallDriver(const DriverCall& call, BrowserAction action, QuestionId id,
                                        ifr::ValueType type, void* value) {
  auto* access = TRY(GetConfigAccess(call.Hii));
  const ScopedValue calling{gDriverCall, call};
  auto request = BrowserActionRequest::None;
  const Status answer = access->Callback(access, action, id, std::to_underlying(type), value, &request);
  RequestBackgroundRedraw();
  // Many drivers care only for CHANGED. That they have no use for CHANGING is no objection to the change.
  if (action == BrowserAction::Changing && answer == Status::Unsupported) return BrowserActionRequest::None;
  TRY(answer);
  if (action == BrowserAction::Changed || action == BrowserAction::Submitted) NoteDriverMayHaveCommitted(call.Hii);
  return request;
}

// Calls the driver and carries out its request. Answers whether that has put the stored values back into the cache.
Result<bool> CallConfigAccessCallback(const ControlRecord& control, BrowserAction action, ifr::ValueType type,
                                      void* value) {
  const auto request = TRY(CallDriver({control.Hii, control.Variable}, action, control.Id, type, value));
  TRY(HandleBrowserActionRequest(request));
  return request == BrowserActionRequest::FormDiscard || request == BrowserActionRequest::FormDiscardExit;
}

// What a driver reports of its own question is what it holds, and no edit for a save to hand back to it.
void TakeReportAsRead(const ControlRecord& control) {
  const size_t offset = GetQuestionVarOffset(control);
  const size_t width = GetQuestionStorageWidth(control.Question);
  if (control.Variable >= gVariableCache.size()) return;
  if (const auto reported = Slice(gVariableCache[control.Variable], offset, width))
    RememberReadBytes(control.Variable, offset, *reported);
}

// One call. What the driver leaves goes into the cache, unless it is what `cached` says is there already.
Status Exchange(const ControlRecord& control, BrowserAction action, CallbackValue& value, const Secret* cached) {
  const bool reloaded = TRY(CallConfigAccessCallback(control, action, value.Type(), value.Data()));
  if (reloaded || control.Question.Is(Op::Action, Op::Ref)) return Status::Success;
  const Secret left = TRY(value.Read());
  if (cached != nullptr && SameBytes(left.Bytes(), cached->Bytes())) return Status::Success;
  TRY(SetQuestionValue(control, left.Bytes()));
  if (action == BrowserAction::Retrieve) TakeReportAsRead(control);
  return Status::Success;
}

Status AnnounceChange(const ControlRecord& control, CallbackValue& value, const Secret* cached) {
  TRY(Exchange(control, BrowserAction::Changing, value, cached));
  if (control.Question.Is(Op::Ref)) return Status::Success;
  // The change stands, whatever the driver answers now.
  if (const auto agreed = value.Read()) Exchange(control, BrowserAction::Changed, value, &*agreed);
  return Status::Success;
}

bool IsQuestionAction(BrowserAction action) {
  return (action >= BrowserAction::Changed && action <= BrowserAction::FormClose) ||
         action == BrowserAction::DefaultStandard || action == BrowserAction::DefaultManufacturing;
}

}  // namespace

namespace {

Status SetOrAnnounce(const ControlRecord& control, ByteSpan value) {
  if (!control.Flags.Has(ControlFlag::Callback) || !HasDriver(control)) return SetQuestionValue(control, value);
  auto travelling = TRY(CallbackValue::Of(control, value));
  return AnnounceChange(control, travelling, nullptr);
}

}  // namespace

// What the user changes is no longer the defaults'; what a driver refuses, or leaves as it was, still is.
Status ChangeQuestionValue(const ControlRecord& control, ByteSpan value) {
  const size_t offset = GetQuestionVarOffset(control);
  const size_t width = GetQuestionStorageWidth(control.Question);
  const auto current = [&]() -> Result<ByteSpan> {
    if (control.Variable >= gVariableCache.size()) return Status::NotFound;
    return Slice(gVariableCache[control.Variable], offset, width);
  };
  Result<Buffer> before{Status::NotFound};
  if (const auto was = current()) before = Buffer::CopyOf(*was);
  const Status status = SetOrAnnounce(control, value);
  const auto after = current();
  if (!before || !after || !SameBytes(*before, *after)) ForgetDefaultsLeft(control.Variable, offset, width);
  return status;
}

Status InvokeQuestionCallback(const ControlRecord& control, BrowserAction action) {
  if (!IsQuestionAction(action)) return Status::Unsupported;
  if (!HasDriver(control)) return Status::Success;
  if (action == BrowserAction::FormOpen) {
    auto none = TRY(CallbackValue::Undefined());
    return CallConfigAccessCallback(control, action, none.Type(), none.Data()).Error();
  }

  const Secret stored{control.Question.Is(Op::Action, Op::Ref) ? Buffer{} : TRY(GetQuestionValue(control))};
  auto value = TRY(CallbackValue::Of(control, stored.Bytes()));
  // As a text, an encoded password may be shorter than its bytes.
  const Secret cached = TRY(value.Read());
  return action == BrowserAction::Changed ? AnnounceChange(control, value, &cached)
                                          : Exchange(control, action, value, &cached);
}

void InvokeAllCallbacks(BrowserAction action) {
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr) continue;
    for (const ControlRecord& control : page.Controls) {
      if (control.Flags.Has(ControlFlag::Callback)) InvokeQuestionCallback(control, action);
    }
  }
}

Status InvokeActionCallback(const ControlRecord& control) {
  alignas(uint64_t) std::array<uint8_t, sizeof(ifr::RefValue)> value{};
  WriteAt(value, 0, GetQuestionPromptStringId(control.Question));
  return CallConfigAccessCallback(control, BrowserAction::Changing, ifr::ValueType::Other, value.data()).Error();
}

void SendChangedCallback(HiiHandle hii, uint16_t code, const GuidListRecord& record) {
  std::array<uint64_t, 3> value{reinterpret_cast<uintptr_t>(&record)};
  std::ignore = CallDriver({hii}, BrowserAction::Changed, code, ifr::ValueType::Uint64, value.data());
}

Status RouteActionConfig(const ControlRecord& control) {
  if (!control.Question) return Status::Unsupported;
  const StringId id = control.Question.Is(Op::Action) ? control.Question.As<ifr::Action>().Configuration : 0;
  const String configuration = id != 0 ? GetHiiStringSafe(control.Hii, id) : String{};
  return configuration.empty() ? Status::Success : RouteConfig(configuration);
}

}  // namespace tavrel
