#include "ui/application/exit_actions.h"

#include "base/format.h"
#include "core/browser/callbacks.h"
#include "core/dynamic/boot_lists.h"
#include "core/dynamic/driver_health.h"
#include "core/dynamic/security_drives.h"
#include "core/expressions/condition_target.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "core/variables/user_defaults.h"
#include "ui/application/application.h"
#include "ui/application/changes.h"
#include "ui/application/launch_actions.h"

namespace tavrel {
namespace {

void ReportFailure(StringId format, Status status) {
  if (IsError(status))
    std::ignore = ShowOutcomeBox(ProgramString(Str::Error), Format(ProgramString(format), status).ValueOr({}));
}

void SaveAndStay() {
  if (Confirm({Str::SaveValuesTitle, Str::SaveValuesQuestion})) std::ignore = SaveAllChanges();
}

void DiscardAndStay() {
  if (Confirm(DiscardBox)) DiscardChanges();
}

void OfferToSaveUserDefaults() {
  if (!Confirm({Str::SaveUserDefaultsTitle, Str::SaveValuesQuestion})) return;
  const auto saved = SaveUserDefaults();
  if (!saved) return ReportFailure(Str::SaveFailed, saved.Error());
  if (*saved != SavedDefaults::All)
    std::ignore = RunOutcomeBox({Str::SaveUserDefaultsTitle, Str::UserDefaultsIncomplete});
}

void OfferToRestoreUserDefaults() {
  if (!Confirm({Str::RestoreUserDefaultsTitle, Str::RestoreUserDefaultsQuestion})) return;
  // With none saved there is nothing to restore, and nothing to report.
  const Status status = RestoreUserDefaults();
  if (status != Status::NotFound) ReportFailure(Str::UserDefaultsNotRestored, status);
}

struct ExitAction {
  uint16_t Code;
  void (*Handler)();
};

constexpr ExitAction ExitActionTable[] = {
    {1, [] { gApplication->Exit = SaveAndExit(); }},
    {2, [] { gApplication->Exit = DiscardChangesAndExit(); }},
    {3, SaveAndStay},
    {4, DiscardAndStay},
    {5, [] { RequestDefaults(gStdDefaultCache, LoadDefaultsBox); }},
    {6, OfferToSaveUserDefaults},
    {7, OfferToRestoreUserDefaults},
    {9, [] { gApplication->Exit = SaveChangesAndExit(); }},
    {10, [] { gApplication->Exit = DiscardChangesAndReset(); }},
};

void RunCommand(uint16_t code) {
  if (const auto* action = FindIf(ExitActionTable, [code](const ExitAction& row) { return row.Code == code; }))
    action->Handler();
}

}  // namespace

void RunExitAction(const ControlRecord& link) {
  const auto mark = FindConditionTarget(link);
  if (!mark) return;
  if (!mark->Record->Flags.Has(GuidListFlag::ByKind)) return LaunchListedFile(*mark->Record);

  const uint16_t code = mark->Value;
  switch (mark->Record->Kind) {
    case GuidListKind::BootOptions: LaunchBootOption(code); break;
    case GuidListKind::ExitAction: RunCommand(code); break;
    case GuidListKind::DriverEntries: SendChangedCallback(link.Hii, code, *mark->Record); break;
    case GuidListKind::LegacyGroups: OpenLegacyGroup(code); break;
    case GuidListKind::SecurityDrives: SelectSecurityDrive(code); break;
    case GuidListKind::HealthDrivers: SaveHealthControllerCount(code); break;
    case GuidListKind::HealthControllers:
      if (const auto form = ProcessHealthController(code, link.Page)) gApplication->GoToPage(*form);
      break;
    default: break;
  }
}

}  // namespace tavrel
