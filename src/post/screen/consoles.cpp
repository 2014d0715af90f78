#include "post/screen/consoles.h"

#include "base/event.h"
#include "base/protocol.h"
#include "base/table_checksum.h"
#include "core/post_state.h"
#include "display/graphics/console_graphics.h"
#include "post/post_manager.h"
#include "post/screen/post_screen.h"
#include "protocols/pointer.h"
#include "uefi/device_path.h"
#include "uefi/simple_text_input.h"
#include "uefi/simple_text_output.h"

namespace tavrel {
namespace {

struct ConsoleWatch {
  Guid Protocol;
  // Leaves out the console splitter's instance.
  bool NeedsDevicePath = false;

  Event Notification;
  void* Registration = nullptr;
  Handle Latest = nullptr;
  bool Ready = false;
};

constinit ConsoleWatch gGraphicsWatch{.Protocol = uefi::GraphicsOutput::Id, .NeedsDevicePath = true};
constinit ConsoleWatch gControlWatch{.Protocol = ConsoleControlProtocol::Id};
constinit ConsoleWatch gInputWatch{.Protocol = uefi::SimpleTextInput::Id};
constinit ConsoleWatch gOutputWatch{.Protocol = uefi::SimpleTextOutput::Id};
constinit ConsoleWatch gPointerWatch{.Protocol = PointerProtocol::Id};

// Outlasts the others' work: setup needs the current graphics output too.
constinit Event gGopNotification;

Result<Handle> TakeNewHandle(const ConsoleWatch& watch) {
  for (;;) {
    Handle handle = nullptr;
    size_t size = sizeof(Handle);
    TRY(gBS->LocateHandle(uefi::SearchType::ByRegisterNotify, nullptr, watch.Registration, &size, &handle));
    if (!watch.NeedsDevicePath || HandleProtocol<uefi::DevicePathNode>(handle) != nullptr) return handle;
  }
}

void MarkReady(ConsoleWatch& watch) {
  if (&watch == &gInputWatch) {
    if (gST->ConIn == nullptr) return;
    gST->ConsoleInHandle = watch.Latest;
    UpdateChecksum(gST->Header);
  }
  watch.Ready = true;
}

void ConsoleProtocolNotify(EventHandle, void* context) {
  if (gPostStatus >= PostStatus::EnteringSetup) return;
  auto& watch = *static_cast<ConsoleWatch*>(context);
  const auto handle = TakeNewHandle(watch);
  if (!handle) return;
  watch.Latest = *handle;
  if (&watch == &gGraphicsWatch) gConsoleGop = HandleProtocol<uefi::GraphicsOutput>(*handle);
  if (watch.Ready) return;
  MarkReady(watch);

  if (!gGraphicsWatch.Ready || !gControlWatch.Ready || !gOutputWatch.Ready) return;
  if (gConsoleControl == nullptr) InitPostScreen();
  if (gST->ConIn != nullptr) StartPostKeyPolling();
}

Status StartWatching(ConsoleWatch& watch) {
  watch.Notification = TRY(Event::Create(uefi::EventType::NotifySignal, Tpl::Callback, ConsoleProtocolNotify, &watch));
  TRY(gBS->RegisterProtocolNotify(&watch.Protocol, watch.Notification.Get(), &watch.Registration));
  watch.Notification.Signal();
  return Status::Success;
}

}  // namespace

ConsoleControlProtocol* FoundConsoleControl() {
  return gControlWatch.Ready ? HandleProtocol<ConsoleControlProtocol>(gControlWatch.Latest) : nullptr;
}

bool FoundGraphicsOutput() { return gGraphicsWatch.Ready; }

Status RegisterConsoleNotifications() {
  // The one step that can fail the start comes first, while there is nothing to take back.
  gGopNotification = TRY(Event::OnProtocol(uefi::GraphicsOutput::Id, [](EventHandle, void*) { LocateConsoleGop(); }));
  // A console that cannot be watched only delays the POST screen until the road starts it.
  for (ConsoleWatch* watch : {&gGraphicsWatch, &gControlWatch, &gInputWatch, &gOutputWatch, &gPointerWatch}) {
    StartWatching(*watch);
  }
  gGopNotification.Signal();
  return Status::Success;
}

}  // namespace tavrel
