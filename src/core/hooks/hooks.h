// Every hook of the driver, in the order of their ids. Their members are listed in resources/hook_table.cpp.
#pragma once

#include "core/hooks/hook.h"
#include "core/variables/cache.h"

namespace tavrel {

enum class ControlActionCode : uint32_t;
struct ExtendedKeyRecord;
struct MessageBoxRecord;
struct PointerRecord;

// Draws the logo when the POST screen starts in quiet boot.
extern const Hook<void()> QuietBootLogoHook;

// Once, when the POST keys start to be polled. A member answers whether it drew over the screen.
extern const Hook<bool()> PostScreenHook;

// Once, before the first interactive screen.
extern const Hook<void()> BeforeFirstUiHook;

// Before BootNext and the BootOrder walk.
extern const Hook<void()> BeforeBootAttemptsHook;

// While the driver loads, once the variable cache is there.
extern const Hook<void()> ModuleStartHook;

// The first step of the POST road.
extern const Hook<void()> PostFlowStartHook;

// What a key means to a control. Every member sees the key as the caller gave it.
extern const Hook<ControlActionCode(const ExtendedKeyRecord&)> ControlKeysHook;

// Reads the keys that were pressed during POST.
extern const Hook<void()> PostKeyPollHook;

extern const Hook<void()> BeforeLegacyBootHook;
extern const Hook<void()> AfterLegacyBootHook;
extern const Hook<void()> BeforeUefiBootHook;
extern const Hook<void()> AfterUefiBootHook;
extern const Hook<void()> ChangesSavedHook;
extern const Hook<void()> DefaultsLoadedHook;

// Each round of the wait for the POST timeout.
extern const Hook<void()> PostWaitTickHook;

// Free for a board to use.
extern const Hook<uint64_t(uint64_t)> SpareHook10;
extern const Hook<uint64_t(uint64_t)> SpareHook11;
extern const Hook<uint64_t(uint64_t)> SpareHook12;
extern const Hook<uint64_t(uint64_t)> SpareHook13;

// Encodes a password in place before it is compared or stored.
extern const Hook<void(MutableByteSpan)> EncodePasswordHook;

// 0xFFFF0015 stays free: no control draws in text cells, and the graphical ones take their colours from the theme.

extern const Hook<void()> RejectedKeyHook;
extern const Hook<void()> UserDefaultsRestoredHook;
extern const Hook<void()> DefaultCachesLoadedHook;
extern const Hook<void()> ChangesDiscardedHook;
extern const Hook<void()> ValueChangedHook;

// Shows the boot menu, and then acts on what was chosen there.
extern const Hook<void()> BootNowMenuHook;
extern const Hook<void()> BootNowPickHook;

// Loads the given defaults once the user has confirmed the box.
extern const Hook<void(const VariableCache&, const MessageBoxRecord&)> LoadDefaultsHook;

extern const Hook<void()> BeforeSetupResetHook;

// What a pointer event means to a control.
extern const Hook<ControlActionCode(PointerRecord&)> ControlMouseActionHook;

// Before an entry of the boot list is booted.
extern const Hook<void()> BootNowEntryHook;

extern const Hook<void()> PostScreenReadyHook;
extern const Hook<void()> SetupDataLoadedHook;
extern const Hook<void()> PostScreenRedrawnHook;

// A move that the pointer driver is to make.
extern const Hook<void(uint64_t)> PointerEventHook;

// Tab was pressed while the logo was shown.
extern const Hook<void()> LeaveQuietBootHook;

inline bool CallPostScreenHook() { return CallHookForAny(PostScreenHook); }

}  // namespace tavrel
