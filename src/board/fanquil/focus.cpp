/*
 * Decides which controls can have the focus and where an arrow key takes it. NextFocus moves up
 * and down within the list, but between areas everywhere else; left and right move within an area.
 * IsAvailable has the last word on each candidate, so the result depends on the entry's edited
 * mode and on whether it has changes.
 */
#include "board/fanquil/focus.h"

#include <algorithm>

namespace tavrel {
namespace {

using enum ControlActionCode;

constexpr FanquilFocus MiddlePoint{FanArea::Points, Curve::PointCount / 2};

FanquilFocus RadioOf(FanMode mode) {
  // The index is the place on the screen, not the value of the mode.
  return {FanArea::Modes, static_cast<int>(std::ranges::find(ModesOnScreen, mode) - ModesOnScreen.begin())};
}

// Modes, sources, points and buttons stand one below the other. This is where the focus enters each.
std::optional<FanquilFocus> EntranceOf(FanArea area, const FanState& entry) {
  switch (area) {
    case FanArea::Modes: return RadioOf(entry.Edited.Mode.value_or(FanMode::Performance));
    case FanArea::Sources:
      // Here the value itself is the index, so SourcesOnScreen has to follow the order of the
      // values.
      return FanquilFocus{area, std::to_underlying(entry.Edited.Source.value_or(FanSource::Mainboard))};
    case FanArea::Points: return MiddlePoint;
    case FanArea::Buttons: return entry.IsChanged() ? DiscardButton : ExitButton;
    default: return std::nullopt;
  }
}

std::optional<FanquilFocus> NextArea(FanArea from, int step, const FanState& entry) {
  if (from == FanArea::Buttons && step > 0) return std::nullopt;
  const auto entrance = EntranceOf(static_cast<FanArea>(std::to_underlying(from) + step), entry);
  // Skips areas that are not available: down from the modes at full speed passes sources and
  // points and ends at the buttons. Upwards the search ends at the list, which has no entrance.
  return !entrance || IsAvailable(*entrance, entry) ? entrance : NextArea(entrance->Area, step, entry);
}

std::optional<FanquilFocus> Neighbour(FanquilFocus from, int step, const FanState& entry) {
  const FanquilFocus next{from.Area, from.Index + step};
  return IsAvailable(next, entry) ? std::optional{next} : std::nullopt;
}

}  // namespace

bool IsAvailable(FanquilFocus control, const FanState& entry) {
  // A negative index becomes a huge number in the cast, so this one comparison also refuses
  // BetweenPoints.
  const auto among = [&](size_t count) { return static_cast<size_t>(control.Index) < count; };
  switch (control.Area) {
    case FanArea::List: return among(FanList::Count);
    case FanArea::Modes:
      return among(ModesOnScreen.size()) && !(entry.IsAllFans() && ModesOnScreen[control.Index] == FanMode::Customize);
    // The entry for all fans needs a mode before a source can be picked.
    case FanArea::Sources: return among(SourcesOnScreen.size()) && entry.OffersSources() && entry.Edited.Mode;
    case FanArea::Points: return among(Curve::PointCount) && entry.IsCustomized();
    case FanArea::Buttons: return control == ExitButton || (among(ExitButton.Index) && entry.IsChanged());
  }
  return false;
}

std::optional<FanquilFocus> NextFocus(FanquilFocus from, ControlActionCode key, const FanState& entry, int row) {
  if (key != Left && key != Right && key != Up && key != Down) return std::nullopt;
  const int step = key == Left || key == Up ? -1 : 1;
  const bool vertical = key == Up || key == Down;
  if (from.Area == FanArea::List) {
    // At either end of the list the focus stays where it is.
    if (vertical) return Neighbour(from, step, entry).value_or(from);
    return key == Right ? std::optional{RadioOf(FanMode::Silent)} : std::nullopt;
  }
  if (vertical) return NextArea(from.Area, step, entry);
  if (from == BetweenPoints) return MiddlePoint;
  const auto beside = Neighbour(from, step, entry);
  // Left from the first available control returns to the entry's row, for instance from Exit while
  // Discard and Apply are grey. Points are left only up or down.
  return beside || key == Right || from.Area == FanArea::Points ? beside : FanquilFocus{FanArea::List, row};
}

}  // namespace tavrel
