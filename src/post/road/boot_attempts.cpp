#include "post/road/boot_attempts.h"

#include "base/format.h"
#include "base/protocol.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "core/variables/legacy_order.h"
#include "core/variables/storage.h"
#include "display/pointer.h"
#include "post/boot/boot_options.h"
#include "post/boot/boot_targets.h"
#include "post/boot/launch.h"
#include "post/favorites/favorites.h"
#include "post/legacy/groups.h"
#include "post/notices/notice.h"
#include "post/road/boot_flow.h"
#include "post/road/post_wait.h"
#include "post/screen/messages.h"
#include "protocols/post_signals.h"
#include "resources/string_ids.h"
#include "uefi/simple_text_output.h"
#include "ui/popups/boot_failures.h"

namespace tavrel {
namespace {

void SayWhyItFailed(Status status);

// It is deleted before it is tried, so that an option that hangs does so only once.
std::optional<BootNextRequest> TakeBootNext() {
  const auto next = ReadBootNextRequest();
  if (next) DeleteVariable(BootNextVariable);
  return next;
}

String DescribeMissingBootNext(const BootNextRequest& next) {
  if (!next.Number) return ConsoleString(Str::BootNextUnreadable);
  return Format(ConsoleString(Str::BootNextMissing), *next.Number).ValueOr({});
}

// The operating system asked for an option that is not there, or wrote no option number: that is said, and the start
// goes on as if it had not asked. Before the picker, which stands aside only for a one-time option that can be tried.
void DropMissingBootNext() {
  const auto next = ReadBootNextRequest();
  if (!next || gBootFlow == BootFlow::HandOver) return;
  if (next->Number && FindBootOption(*next->Number) != nullptr) return;
  DeleteVariable(BootNextVariable);
  TellOnPostScreen(DescribeMissingBootNext(*next));
}

// The picker stood aside for it, so the user gets the choice when it did not start.
void BootNextOption(uint16_t number) {
  const Status attempt = BootOptionByNumber(number);
  if (gBootFlow == BootFlow::HandOver) return;
  SayWhyItFailed(attempt);
  if (IsError(attempt) && !LastLaunchStartedImage()) BootFavoriteQuickPick();
}

bool IsActiveOption(uint16_t number) {
  const BootOptionRecord* option = FindBootOption(number);
  return option != nullptr && option->IsActive();
}

// BootOrder up to its first entry that is not an active option.
OptionOrder ReadActiveOrder() {
  auto order = ReadOptionOrder(BootOrderVariable).ValueOr({});
  order.Truncate(std::ranges::find_if_not(order, IsActiveOption) - order.begin());
  return order;
}

// Disabled devices stand last in their group, so the first one tells.
bool HasEnabledDevice(const BootOptionRecord& option) {
  const Buffer order = ReadSetupVariable(FixedVariable::LegacyDevOrder).ValueOr({});
  const auto devices = ReadLegacyGroupEntries(order, option);
  return devices && !devices->empty() && IsEnabledEntry((*devices)[0]);
}

// An earlier attempt may have run setup, so the options are looked up afresh.
bool CanAttempt(uint16_t number) {
  if (!IsActiveOption(number)) return false;
  const BootOptionRecord& option = *FindBootOption(number);
  return !option.IsLegacy() || HasEnabledDevice(option);
}

bool FlowWantsAnotherTry() { return RunBootFlowOnBoot() == Status::NotStarted; }

// Once a flow is under way, the only key that counts is the one for setup.
bool SetupWasAskedFor() {
  ForgetKeyFlow();
  return gEnterSetup;
}

// Without an active option, another try means to wait for the user.
void FailWithoutOptions() {
  while (FlowWantsAnotherTry()) {
    ReportNothingToBoot();
    if (SetupWasAskedFor()) return;
  }
}

// The next attempt may start at once, so this does not wait. Setup says it again when all have failed.
void SayWhyItFailed(Status status) {
  if (gST->ConOut == nullptr || !IsBootFailure(status) || gBootFlow == BootFlow::HandOver) return;
  const String line = DescribeLastBootFailure(ConsoleString);
  if (line.empty()) return;
  gST->ConOut->OutputString(gST->ConOut, line.CString());
  gST->ConOut->OutputString(gST->ConOut, u"\r\n");
}

// Answers the attempt's status when that handed the boot over.
std::optional<Status> WalkOnce(std::span<const uint16_t> order) {
  for (; !order.empty(); order = order.subspan(1)) {
    if (!CanAttempt(order.front())) continue;
    const Status status = BootFirstOption(order);
    SayWhyItFailed(status);
    if (!std::exchange(gAttemptHasReturned, true)) SignalProtocolEvent(BootAttemptReturnedNotifyGuid);
    if (gBootFlow == BootFlow::HandOver) return status;
  }
  return std::nullopt;
}

std::optional<Status> WalkBootOrder() {
  const OptionOrder order = ReadActiveOrder();
  if (order.empty()) FailWithoutOptions();
  if (!gEnterSetup) PointerStop();
  if (order.empty()) return std::nullopt;
  do {
    if (const auto handedOver = WalkOnce(order)) return handedOver;
    if (!CanAttempt(order.back()) || !FlowWantsAnotherTry()) break;
    CallHook(PostKeyPollHook);
  } while (!SetupWasAskedFor());
  return std::nullopt;
}

}  // namespace

std::optional<Status> AttemptBoot() {
  gPostStatus = PostStatus::Booting;
  DropMissingBootNext();
  // Its notice takes F2 and DEL, and setup is to come before anything starts.
  if (gEnterSetup) return std::nullopt;
  CallHook(BeforeBootAttemptsHook);
  if (const auto next = TakeBootNext()) {
    // A hand-over answers for the one-time option, as it does for one that is not there.
    if (gBootFlow == BootFlow::HandOver) return next->Number ? BootOptionByNumber(*next->Number) : Status::NotFound;
    if (next->Number) BootNextOption(*next->Number);
  }
  return WalkBootOrder();
}

void ReportNothingToBoot() {
  if (gST->ConOut != nullptr) gST->ConOut->OutputString(gST->ConOut, ConsoleString(Str::NoBootOption).CString());
  WaitForAnyKey();
}

}  // namespace tavrel
