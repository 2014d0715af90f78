// Who runs at each hook, and in which order. To join a hook, include the function's header and name it in the list.
#include "board/actions/setup_actions.h"
#include "board/boarvix/boarvix.h"
#include "board/diskolva/diskolva.h"
#include "board/fanquil/fanquil.h"
#include "board/guardel/guardel.h"
#include "board/memtuna/memtuna.h"
#include "board/profiles/profiles.h"
#include "core/dynamic/favorites.h"
#include "core/hooks/hooks.h"
#include "display/pointer.h"
#include "display/text_screen/post_messages.h"
#include "online/drivolan/drivolan.h"
#include "online/drivolan/sata_driver_copy.h"
#include "online/flarion/pending_updates.h"
#include "online/helpora/helpora.h"
#include "online/netrova/netrova.h"
#include "post/boot/boot_targets.h"
#include "post/boot/hand_offs.h"
#include "post/favorites/favorites.h"
#include "post/keys/key_polling.h"
#include "post/keys/post_keys.h"
#include "post/menu/boot_now.h"
#include "post/names/drive_names.h"
#include "post/notices/board_cells.h"
#include "post/notices/boot_failure.h"
#include "post/notices/display_cards.h"
#include "post/notices/warnings.h"
#include "post/remote/engine_keys.h"
#include "post/remote/remote_requests.h"
#include "post/road/os_indications.h"
#include "post/road/page_visibility.h"
#include "post/screen/console_in_signal.h"
#include "post/screen/logo.h"
#include "post/screen/sign_on.h"
#include "post/security/drive_security.h"
#include "post/security/login.h"
#include "post/security/passwords.h"
#include "post/settings/board_settings.h"
#include "post/settings/clock_generator.h"
#include "post/settings/drive_list.h"
#include "ui/application/changes.h"
#include "ui/input/key_map.h"

namespace tavrel {

constinit const Hook<void()> QuietBootLogoHook{0xFFFF0001, Members<DrawPostLogo, SignalConsoleInReady>{}};
constinit const Hook<bool()> PostScreenHook{
    0xFFFF0002, Members<ApplyBoardResetRequests, MemtunaStartup, HaltOnTooManyDisplayCards, ShowPostBanner,
                        EnterSetupOnVendorRequest, DriveSecurityStartup, MeRegisterMebxHotKey, MeRegisterCiraHotKey>{}};
constinit const Hook<void()> BeforeFirstUiHook{
    0xFFFF0003, Members<ClearBoardCell8300, ApplyPasswordAccessOnEntry, MeUnregisterHotKeys, SnapshotSetupOnEntry,
                        DecorateBootOptionNames, SataDriverCopyStartup, DrivolanStartup, FanquilStartup,
                        LoadBootFavorites, InstallNetrovaProtocol, LoadSetupFavorites, InstallRequestFormProtocol,
                        InstallBoarvixProtocol, InstallGuardelProtocol>{}};
constinit const Hook<void()> BeforeBootAttemptsHook{0xFFFF0004, Members<RunVendorPostStep, BootFavoriteQuickPick>{}};
constinit const Hook<void()> ModuleStartHook{
    0xFFFF0005, Members<ResetPostMessageArea, HandleOsIndications, InstallHelperProtocol>{}};
constinit const Hook<void()> PostFlowStartHook{
    0xFFFF0006, Members<ShowPostErrorMessages, FlarionHookInit, SetBootManagerOnVendorRequest, ShowBootFailureNotice,
                        EnterSetupOnBootFailureRequest, DiskolvaInitHook, ShowCaseOpenWarning>{}};
constinit const Hook<ControlActionCode(const ExtendedKeyRecord&)> ControlKeysHook{0xFFFF0007,
                                                                                  Members<MapKeyToAction>{}};
constinit const Hook<void()> PostKeyPollHook{0xFFFF0008, Members<PollPostHotKeys>{}};
constinit const Hook<void()> BeforeLegacyBootHook{0xFFFF0009, Members<>{}};
constinit const Hook<void()> AfterLegacyBootHook{0xFFFF000A, Members<>{}};
constinit const Hook<void()> BeforeUefiBootHook{
    0xFFFF000B, Members<PointerStop, PassAcpiRootBeforeBoot, PublishBoardInfoBeforeBoot, CallBoardServiceBeforeBoot,
                        ErasePostCornerImage>{}};
constinit const Hook<void()> AfterUefiBootHook{0xFFFF000C, Members<CallBoardServiceAfterLaunch>{}};
constinit const Hook<void()> ChangesSavedHook{
    0xFFFF000D, Members<RewriteIntelSetupAfterSave, SaveSetupFavorites, ApplySetupToBoardAfterSave>{}};
constinit const Hook<void()> DefaultsLoadedHook{0xFFFF000E,
                                                Members<UpdateSecureBootStatus, ApplyBoardDefaultsAfterLoad>{}};
constinit const Hook<void()> PostWaitTickHook{0xFFFF000F, Members<>{}};
constinit const Hook<uint64_t(uint64_t)> SpareHook10{0xFFFF0010, Members<>{}};
constinit const Hook<uint64_t(uint64_t)> SpareHook11{0xFFFF0011, Members<>{}};
constinit const Hook<uint64_t(uint64_t)> SpareHook12{0xFFFF0012, Members<>{}};
constinit const Hook<uint64_t(uint64_t)> SpareHook13{0xFFFF0013, Members<>{}};
constinit const Hook<void(MutableByteSpan)> EncodePasswordHook{0xFFFF0014, Members<EncodePasswordDefault>{}};
constinit const Hook<void()> RejectedKeyHook{0xFFFF0016, Members<>{}};
constinit const Hook<void()> UserDefaultsRestoredHook{0xFFFF0017, Members<>{}};
constinit const Hook<void()> DefaultCachesLoadedHook{0xFFFF0018, Members<>{}};
constinit const Hook<void()> ChangesDiscardedHook{0xFFFF0019, Members<UpdateSecureBootStatus>{}};
constinit const Hook<void()> ValueChangedHook{0xFFFF001A, Members<>{}};
constinit const Hook<void()> BootNowMenuHook{0xFFFF001B, Members<RunGraphicalBootNowPopup>{}};
constinit const Hook<void()> BootNowPickHook{0xFFFF001C, Members<SetBbsPopupCalled>{}};
constinit const Hook<void(const VariableCache&, const MessageBoxRecord&)> LoadDefaultsHook{
    0xFFFF001D, Members<LoadDefaultsHandler>{}};
constinit const Hook<void()> BeforeSetupResetHook{0xFFFF001E, Members<CheckIntelSetupChangeOnExit>{}};
constinit const Hook<ControlActionCode(PointerRecord&)> ControlMouseActionHook{0xFFFF001F,
                                                                               Members<MapPointerToAction>{}};
constinit const Hook<void()> BootNowEntryHook{0xFFFF0020, Members<>{}};
constinit const Hook<void()> PostScreenReadyHook{0xFFFF0021, Members<>{}};
constinit const Hook<void()> SetupDataLoadedHook{
    0xFFFF0022, Members<ApplyPageVisibilityTables, StartVendorSetupService, InstallBoardSetupActionProtocol,
                        InstallUserDefaultProtocol>{}};
constinit const Hook<void()> PostScreenRedrawnHook{0xFFFF0023, Members<SignalConsoleInReady>{}};
constinit const Hook<void(uint64_t)> PointerEventHook{0xFFFF0024, Members<PointerUpdateDefault>{}};
constinit const Hook<void()> LeaveQuietBootHook{0xFFFF0025, Members<>{}};

}  // namespace tavrel
