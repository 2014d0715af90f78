// The things on the fan page that can have the focus, and how the arrow keys lead from one to the next.
#pragma once

#include "board/fanquil/fans.h"
#include "ui/input/key_map.h"

namespace tavrel {

enum class FanArea : uint8_t { List, Modes, Sources, Points, Buttons };

struct FanquilFocus {
  FanArea Area = FanArea::List;
  int Index = 0;  // From the top or from the left.

  bool operator==(const FanquilFocus&) const = default;
};

inline constexpr std::array ModesOnScreen{FanMode::Silent, FanMode::Standard, FanMode::Performance, FanMode::FullSpeed,
                                          FanMode::Customize};
inline constexpr std::array SourcesOnScreen{FanSource::Cpu, FanSource::Mainboard};

inline constexpr FanquilFocus DiscardButton{FanArea::Buttons, 0};
inline constexpr FanquilFocus ApplyButton{FanArea::Buttons, 1};
inline constexpr FanquilFocus ExitButton{FanArea::Buttons, 2};
// On the curve, after the pointer has left a marker.
inline constexpr FanquilFocus BetweenPoints{FanArea::Points, -1};

// Whether the page has that control, and it is not grey, while it shows this entry.
bool IsAvailable(FanquilFocus control, const FanState& entry);

// Nothing when the key leads nowhere. `row` is the entry's own in the list.
std::optional<FanquilFocus> NextFocus(FanquilFocus from, ControlActionCode key, const FanState& entry, int row);

}  // namespace tavrel
