#include "post/remote/engine_keys.h"

#include "base/event.h"
#include "base/protocol.h"
#include "post/screen/messages.h"
#include "post/screen/post_screen.h"
#include "protocols/chipset_setup.h"
#include "protocols/console_control.h"
#include "protocols/management_engine.h"
#include "protocols/remote_boot_request.h"
#include "uefi/simple_text_input_ex.h"

namespace tavrel {
namespace {

using namespace uefi::ShiftState;

// A key that the console tells us of, whoever is reading the keyboard.
class KeyNotification {
 public:
  constexpr KeyNotification(uefi::InputKey key, uint32_t modifiers) : key_{key, Valid | modifiers} {}

  void Register(uefi::KeyNotify notify) {
    if (auto* keyboard = Keyboard()) keyboard->RegisterKeyNotify(keyboard, &key_, notify, &registration_);
  }

  void Unregister() {
    auto* keyboard = Keyboard();
    if (keyboard == nullptr || registration_ == nullptr) return;
    keyboard->UnregisterKeyNotify(keyboard, std::exchange(registration_, nullptr));
  }

  static uefi::SimpleTextInputEx* Keyboard() { return HandleProtocol<uefi::SimpleTextInputEx>(gST->ConsoleInHandle); }

 private:
  uefi::KeyData key_;
  void* registration_ = nullptr;
};

constinit KeyNotification gMebxKeyUpper{{.Char = u'P'}, AnyControl};
constinit KeyNotification gMebxKeyLower{{.Char = u'p'}, AnyControl};
constinit KeyNotification gCiraKey{{.Scan = uefi::ScanCode::F1}, AnyControl | AnyAlt};

constinit Event gConsoleModeRestore;

void RestoreGraphicsConsole(EventHandle, void*) {
  gConsoleModeRestore.Close();
  SetScreenMode(ScreenMode::Graphics);
}

void GiveMebxTheTextConsole() {
  if (!LeaveGraphicsMode()) return;
  gConsoleModeRestore = Event::InGroup(ConsoleModeRestoreEventGroup, RestoreGraphicsConsole).ValueOr({});
}

Status MebxKeyPressed(uefi::KeyData*) {
  auto* engine = TRY(RequireProtocol<MeStateDataProtocol>());
  gMebxKeyLower.Unregister();
  if (engine->MebxRequested) return Status::Success;
  engine->MebxRequested = true;
  DisplayPostMessage(u"Entering MEBX setup menu ......");
  GiveMebxTheTextConsole();
  return Status::Success;
}

Status CiraKeyPressed(uefi::KeyData*) {
  auto* engine = TRY(RequireProtocol<MeStateDataProtocol>());
  gCiraKey.Unregister();
  engine->AssistanceRequested = true;
  DisplayPostMessage(u"Requesting CIRA ......");
  return Status::Success;
}

bool RemoteAllowsKeys() {
  const auto* remote = LocateProtocol<RemoteBootRequestProtocol>();
  return remote != nullptr && !remote->LocksKeyboard() && !remote->WantsBootAction();
}

bool EngineHasMebx() {
  const auto chipset = GetVariable<ChipsetSetup>(ChipsetSetupName);
  return chipset && chipset->ManagementEngineKind != EngineWithoutMebx;
}

bool PolicyAllowsMebx() {
  const auto* policy = LocateProtocol<MebxPromptPolicyProtocol>();
  uint32_t suppressed = 0;
  if (policy != nullptr) policy->IsPromptSuppressed(&suppressed);
  return policy != nullptr && suppressed == 0;
}

bool OffersAssistance() {
  const auto* engine = LocateProtocol<MeStateDataProtocol>();
  return engine != nullptr && engine->AssistanceAvailable &&
         GetVariable<MebxSetup>(MebxSetupName).ValueOr({}).RemoteAssistance != 0;
}

}  // namespace

bool MeRegisterMebxHotKey() {
  const auto* engine = LocateProtocol<MeStateDataProtocol>();
  if (engine == nullptr || !RemoteAllowsKeys() || !EngineHasMebx() || !PolicyAllowsMebx()) return false;
  if (engine->MebxRequested) {
    GiveMebxTheTextConsole();
    return false;
  }
  DisplayPostMessage(u"Press <CTRL + P> to Enter MEBX setup menu ");
  gMebxKeyUpper.Register(MebxKeyPressed);
  gMebxKeyLower.Register(MebxKeyPressed);
  return false;
}

bool MeRegisterCiraHotKey() {
  if (!OffersAssistance() || !RemoteAllowsKeys() || KeyNotification::Keyboard() == nullptr) return false;
  DisplayPostMessage(u"Press <CTRL + ALT + F1> Remote Assistance");
  gCiraKey.Register(CiraKeyPressed);
  return false;
}

void MeUnregisterHotKeys() {
  DisplayPostMessage(u"ME ProcessEnterSetup...");
  for (KeyNotification* key : {&gCiraKey, &gMebxKeyUpper, &gMebxKeyLower}) key->Unregister();
}

}  // namespace tavrel
