/*
 * Keeps the fan list between setup's working copy and the page. Load fills one entry per fan, the
 * page changes the edited half of an entry, Apply carries that over to the applied half, and Save
 * writes the applied half back. Revert goes the other way, from applied to edited. The first entry
 * stands for all fans and has no settings of its own in Setup, so Load and Save pass it by.
 */
#include "board/fanquil/fans.h"

#include <algorithm>

#include "core/browser/working_copy.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

// A chassis fan may stand still; the processor's may not.
constexpr CurveLimits CpuFanLimits{
    .Temperatures = {0, 29}, .Duties = {0, 19}, .CoolestFullSpeed = 60, .HottestFullSpeed = 80};
constexpr CurveLimits ChassisFanLimits{
    .Temperatures = {0, 29}, .Duties = {1, 19}, .CoolestFullSpeed = 60, .HottestFullSpeed = 80};

// The order here is the order of the list, from its second row on.
constexpr std::array<FanDescriptor, FanList::Count - 1> FanDescriptorTable{{
    {Str::CpuFan1, FanGroup::Cpu1, false, CpuFanLimits},
    {Str::ChassisFan1, FanGroup::Chassis1, true, ChassisFanLimits},
    {Str::ChassisFan2, FanGroup::Chassis2, true, ChassisFanLimits},
}};

constexpr FanCurve SilentCurve{{60, 65, 70, 75, 80}, {30, 40, 50, 60}};
constexpr FanCurve StandardCurve{{50, 60, 70, 75, 80}, {65, 70, 75, 80}};
constexpr FanCurve PerformanceCurve{{40, 50, 60, 70, 80}, {70, 75, 80, 90}};
// With the first point already at full duty, the outline is a flat line along the top of the
// graph.
constexpr FanCurve FullSpeedCurve{{100, 100, 100, 100, 100}, {100, 100, 100, 100}};

// The processor's first fan has no source.
struct FanFields {
  FanMode& Mode;
  FanSource* Source;
  FanCurve& Custom;
};

// The result refers into `setup`, so writing through it changes that variable, and it must not
// outlive it.
FanFields FieldsOf(SetupVariable& setup, FanGroup group) {
  if (group == FanGroup::Cpu1) return {setup.CpuFan1.Mode, nullptr, setup.CpuFan1.Custom};
  FanSettings& fan = group == FanGroup::Cpu2       ? setup.CpuFan2
                     : group == FanGroup::Chassis1 ? setup.ChassisFan1
                                                   : setup.ChassisFan2;
  return {fan.Mode, &fan.Source, fan.Custom};
}

Result<SetupVariable> ReadWorkingSetup() {
  SetupVariable setup{};
  TRY(HiiGetBrowserData(SetupVariableName, MutableBytesOf(setup)));
  return setup;
}

// Stored values are not checked on loading. A mode above FullSpeed counts as FullSpeed and a
// source above Mainboard as Mainboard; an absent one stays absent.
FanChoice WithinRange(FanChoice choice) {
  if (choice.Mode) choice.Mode = std::min(*choice.Mode, FanMode::FullSpeed);
  if (choice.Source) choice.Source = std::min(*choice.Source, FanSource::Mainboard);
  return choice;
}

void ApplyChoice(FanState& entry) {
  entry.Applied.Mode = entry.Edited.Mode;
  // At full speed the edited source is not taken over, and the applied one stays.
  if (entry.OffersSources()) entry.Applied.Source = entry.Edited.Source;
}

}  // namespace

StringId FanState::Name() const { return IsAllFans() ? Str::AllFansSetting : Fan->Name; }

bool FanState::IsChanged() const {
  // Compared in range, as Revert sets it. Otherwise an entry with an odd stored value would count
  // as changed right after loading.
  const FanChoice applied = WithinRange(Applied);
  return Edited.Mode != applied.Mode || (OffersSources() && Edited.Source != applied.Source) ||
         (IsCustomized() && !Custom.HasValuesOf(Curve{AppliedCurve}));
}

Curve::Outline FanState::Corners() const {
  // The entry for all fans starts without a mode and shows the silent curve.
  switch (Edited.Mode.value_or(FanMode::Silent)) {
    case FanMode::Customize: return Custom.Corners();
    case FanMode::Silent: return Curve{SilentCurve}.Corners();
    case FanMode::Standard: return Curve{StandardCurve}.Corners();
    case FanMode::Performance: return Curve{PerformanceCurve}.Corners();
    default: return Curve{FullSpeedCurve}.Corners();
  }
}

void FanState::Revert() {
  Edited = WithinRange(Applied);
  Custom = SavedCustom;
}

Result<FanList> FanList::Load() {
  SetupVariable setup = TRY(ReadWorkingSetup());
  FanList list;
  for (int index = 1; const FanDescriptor& fan : FanDescriptorTable) {
    const FanFields stored = FieldsOf(setup, fan.Group);
    FanState& entry = list[index++];
    entry.Fan = &fan;
    entry.HasSources = fan.HasSources && stored.Source != nullptr;
    entry.Applied.Mode = stored.Mode;
    if (entry.HasSources) entry.Applied.Source = *stored.Source;
    entry.AppliedCurve = stored.Custom;
    entry.SavedCustom = Curve{stored.Custom};
    // Has to follow the applied fields, since it copies the edited ones from them.
    entry.Revert();
    // The entry for all fans offers sources as soon as one fan has them.
    list[0].HasSources |= entry.HasSources;
  }
  return list;
}

Status FanList::Save() const {
  // Read again rather than kept from Load, so that settings other than the fans' go back as they
  // now are in the working copy.
  SetupVariable setup = TRY(ReadWorkingSetup());
  for (const FanState& entry : entries_) {
    if (entry.IsAllFans()) continue;
    const FanFields stored = FieldsOf(setup, entry.Fan->Group);
    // Writes the value as loaded unless the user applied another, even when it is out of range.
    stored.Mode = *entry.Applied.Mode;
    if (stored.Source != nullptr && entry.HasSources && stored.Mode != FanMode::FullSpeed) {
      *stored.Source = *entry.Applied.Source;
    }
    // A curve is stored only with the mode that uses it, so choosing a preset leaves the stored
    // one alone.
    if (stored.Mode == FanMode::Customize) stored.Custom = entry.AppliedCurve;
  }
  return HiiSetBrowserData(SetupVariableName, BytesOf(setup));
}

std::optional<int> FanList::FirstChanged() const {
  for (int index = 0; index < Count; ++index) {
    if (entries_[index].IsChanged()) return index;
  }
  return std::nullopt;
}

void FanList::Apply(int index) {
  FanState& entry = entries_[index];
  if (!entry.IsChanged()) return;
  if (entry.IsAllFans()) return ApplyToAll(entry.Edited);
  ApplyChoice(entry);
  if (entry.IsCustomized()) entry.AppliedCurve = entry.Custom.Setting();
  // Done in every mode: a curve that was drawn before a preset was applied survives a later
  // Revert.
  entry.SavedCustom = entry.Custom;
}

void FanList::ApplyToAll(FanChoice choice) {
  for (FanState& entry : entries_) {
    // The loop includes the entry for all fans, which thereby stops counting as changed. `choice`
    // is a copy, so writing to that entry does not alter it.
    entry.Edited.Mode = choice.Mode;
    // A fan at full speed may still hold a source that was picked and never applied.
    entry.Edited.Source = choice.Source ? choice.Source : WithinRange(entry.Applied).Source;
    ApplyChoice(entry);
  }
}

}  // namespace tavrel
