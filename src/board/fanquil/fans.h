// The entries of the fan list: what the user has edited, and what of that has been applied.
#pragma once

#include "board/fanquil/curve.h"

namespace tavrel {

// Which of Setup's four sets of fan settings.
enum class FanGroup : uint8_t { Cpu1, Cpu2, Chassis1, Chassis2 };

struct FanDescriptor {
  StringId Name;
  FanGroup Group;
  bool HasSources;
  CurveLimits Limits;
};

// Only the entry for all fans can be without a mode or a source.
struct FanChoice {
  std::optional<FanMode> Mode;
  std::optional<FanSource> Source;
};

struct FanState {
  const FanDescriptor* Fan = nullptr;  // Null in the entry for all fans.
  bool HasSources = false;
  FanChoice Edited;
  Curve Custom;
  // As Setup has them, so they may be out of range.
  FanChoice Applied;
  FanCurve AppliedCurve{};
  Curve SavedCustom;  // What Revert returns to.

  StringId Name() const;
  bool IsAllFans() const { return Fan == nullptr; }
  bool IsCustomized() const { return Edited.Mode == FanMode::Customize; }
  bool OffersSources() const { return HasSources && Edited.Mode != FanMode::FullSpeed; }
  bool IsChanged() const;
  // The curve of the edited mode.
  Curve::Outline Corners() const;
  void Revert();
};

class FanList {
 public:
  static constexpr int Count = 4;

  // Both use setup's working copy of the Setup variable. What has not been applied is not saved.
  static Result<FanList> Load();
  Status Save() const;

  FanState& operator[](int index) { return entries_[index]; }
  const FanState& operator[](int index) const { return entries_[index]; }
  std::optional<int> FirstChanged() const;
  void Apply(int index);

 private:
  void ApplyToAll(FanChoice choice);

  std::array<FanState, Count> entries_;  // The first is for all fans.
};

}  // namespace tavrel
