#include "core/browser/refresh.h"

#include "base/event.h"
#include "base/scope.h"
#include "core/browser/callbacks.h"
#include "core/forms/question.h"
#include "core/setup_run.h"
#include "core/variables/cache.h"
#include "core/variables/config_routing.h"
#include "core/variables/storage.h"

namespace tavrel {
namespace {

struct RefreshListener {
  ControlRecord Control;
  Event Group;
  bool Signalled = false;
};

// Each stays where it is, for its event points at it.
List<Owned<RefreshListener>> gRefreshListeners;

bool LivesInVariable(Opcode question) {
  if (!question.Is(ifr::Op::Date, ifr::Op::Time)) return true;
  const uint8_t storage = question.As<ifr::DateOrTime>().Flags & ifr::ClockStorageMask;
  return ifr::ClockStorage{storage} == ifr::ClockStorage::Variable;
}

Result<Buffer> ReadStoredField(VariableIndex index, size_t offset, size_t width) {
  const VariableRecord* variable = GetVariableRecord(index);
  if (variable == nullptr) return Status::NotFound;
  if (IsBrowserHandledVariable(index) || variable->Flags.Has(VariableFlag::CacheOnly)) {
    const Buffer whole = TRY(ReadSetupVariable(index));
    return Buffer::CopyOf(TRY(Slice(whole, offset, width)));
  }
  if (offset + width > variable->Size) return Truncated;
  return ReadVariableViaHii(*variable, offset, width);
}

// Nobody waits on a refresh, so its driver shows nothing of its own. Were setup sent whole again after each read or
// callback, the whole screen would go out at every tick of a question that its driver follows.
class [[nodiscard]] QuietDriverCalls : Pinned {
 public:
  QuietDriverCalls() : repaint_{gSetupRun != nullptr && gSetupRun->RedrawBackground} {}
  ~QuietDriverCalls() {
    if (gSetupRun != nullptr) gSetupRun->RedrawBackground = repaint_;
  }

 private:
  bool repaint_;
};

Status RefreshAfterSignal(const ControlRecord& control) {
  const QuietDriverCalls quiet;
  const Status refreshed = RefreshControlValue(control);
  if (!control.Flags.Has(ControlFlag::Callback)) return refreshed;
  return InvokeQuestionCallback(control, uefi::BrowserAction::Changed);
}

}  // namespace

Status RefreshControlValue(const ControlRecord& control) {
  const QuietDriverCalls quiet;
  const size_t offset = GetQuestionVarOffset(control);
  const size_t width = GetQuestionStorageWidth(control.Question);
  if (width == 0 || !LivesInVariable(control.Question)) return Status::Success;
  const auto fresh = ReadStoredField(control.Variable, offset, width);
  if (!fresh) return Status::Success;

  auto cached = TRY(Buffer::WithSize(width));
  TRY(ReadCacheEntry(gVariableCache, control.Variable, offset, cached));
  const bool changed = !SameBytes(*fresh, cached);
  if (changed) TRY(WriteCacheEntry(gVariableCache, control.Variable, offset, *fresh));
  // The fresh bytes are what storage holds, and so no change for a save to store.
  RememberReadBytes(control.Variable, offset, *fresh);
  if (!changed && control.Flags.Has(ControlFlag::Callback))
    InvokeQuestionCallback(control, uefi::BrowserAction::Retrieve);
  return Status::Success;
}

Status RegisterRefreshEvent(const ControlRecord& control, const Guid& group) {
  auto listener = TRY(Make<RefreshListener>(control));
  const auto notify = [](EventHandle, void* context) { static_cast<RefreshListener*>(context)->Signalled = true; };
  listener->Group = TRY(Event::InGroup(group, notify, listener.get()));
  return gRefreshListeners.Append(std::move(listener));
}

void UnregisterRefreshEvents(HiiHandle hii) {
  gRefreshListeners.RemoveIf([&](const auto& listener) { return listener->Control.Hii == hii; });
}

void ReleaseRefreshEvents() { gRefreshListeners.Clear(); }

bool RunPendingRefreshes(PageNumber shownPage) {
  bool shown = false;
  for (const auto& listener : gRefreshListeners) {
    if (!std::exchange(listener->Signalled, false)) continue;
    if (!IsError(RefreshAfterSignal(listener->Control)) && listener->Control.Page == shownPage) shown = true;
  }
  return shown;
}

}  // namespace tavrel
