#include "ui/application/hot_keys.h"

#include "core/forms/formsets.h"
#include "core/hooks/hooks.h"
#include "core/setup_run.h"
#include "display/capture/screen_capture.h"
#include "resources/string_ids.h"
#include "uefi/simple_text_input.h"
#include "ui/application/changes.h"
#include "ui/application/favorite_buttons.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

using uefi::ScanCode;

void HotKeyF10SaveExit() { gSetupRun->Exit = SaveChangesAndExit(); }

void HotKeyF7DiscardChanges() {
  if (Confirm(DiscardBox)) DiscardChanges();
}

void HotKeyF9LoadDefaults() { RequestDefaults(gStdDefaultCache, LoadDefaultsBox); }

void HotKeyF1Help() { std::ignore = RunMessageBox({Str::GeneralHelpTitle, Str::GeneralHelp}); }

// A driver's own forms are left without a question.
void HotKeyEscExit() { gSetupRun->Exit = gSendFormSelection || DiscardChangesAndExit(); }

struct HotKey {
  ScanCode Key;
  void (*Handler)();
};

constexpr HotKey HotKeyTable[] = {
    {ScanCode::F11, [] {}},
    {ScanCode::F12, CaptureScreenToFile},
    {ScanCode::F10, HotKeyF10SaveExit},
    {ScanCode::F7, HotKeyF7DiscardChanges},
    {ScanCode::F9, HotKeyF9LoadDefaults},
    {ScanCode::F1, HotKeyF1Help},
    {ScanCode::F5, ToggleCurrentFavorite},
    {ScanCode::Escape, HotKeyEscExit},
};

bool gLoadDefaultsKeyDisabled;

const HotKey* FindHotKey(const ExtendedKeyRecord& key) {
  const ScanCode scan{key.ScanCode};
  if (key.Character != 0 || !MatchKeyShiftState(key.ShiftState, 0)) return nullptr;
  if (scan == ScanCode::F9 && gLoadDefaultsKeyDisabled) return nullptr;
  return FindIf(HotKeyTable, [&](const HotKey& row) { return row.Key == scan; });
}

}  // namespace

bool IsHotKey(const ExtendedKeyRecord& key) { return FindHotKey(key) != nullptr; }

bool IsDiscardingKey(const ExtendedKeyRecord& key) {
  const HotKey* hotKey = FindHotKey(key);
  return hotKey != nullptr && (hotKey->Handler == HotKeyF7DiscardChanges || hotKey->Handler == HotKeyEscExit);
}

bool HandleHotKey(const Action& action) {
  const HotKey* hotKey = action.IsKey() && gSetupRun != nullptr ? FindHotKey(action.Key) : nullptr;
  if (hotKey != nullptr) hotKey->Handler();
  return hotKey != nullptr;
}

void DisableLoadDefaultsKey() { gLoadDefaultsKeyDisabled = true; }

}  // namespace tavrel
