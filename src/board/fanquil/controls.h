// The buttons around the graph: fan list, modes, temperature sources, and Discard, Apply and Exit.
#pragma once

#include "board/fanquil/focus.h"
#include "board/fanquil/scenery.h"

namespace tavrel {

class FanControls {
 public:
  Status Create(const FanScenery& scenery, const FanList& fans);
  // `row` is the entry's own in the list.
  Status Draw(const FanState& entry, int row, FanquilFocus focus, std::optional<FanquilFocus> hovered);

  // Of an available control, but not of a point.
  Rect BoundsOf(FanquilFocus control) const;

 private:
  // One of several, of which one is chosen. Its text grows while it is highlighted.
  struct Radio {
    struct Label {
      FontSize Font;
      std::optional<Point> Position;  // Centred without one.
    };

    GraphicButton Button;
    Label Normal;
    Label Highlighted;

    Status MakePanel(const FanScenery& scenery, const Rect& area, StringView text, FontSize highlightedFont);
    Status MakeTab(const FanScenery& scenery, const Rect& area, StringView text, FontSize highlightedFont);
    Status Draw(bool chosen, bool highlighted);
  };

  Status CreateRows(const FanScenery& scenery, const FanList& fans);
  Status CreateModes(const FanScenery& scenery);
  Status CreateSources(const FanScenery& scenery);
  void CreateButtons();

  std::array<Radio, FanList::Count> rows_;
  std::array<Radio, ModesOnScreen.size()> modes_;
  std::array<Layer, ModesOnScreen.size() - 1> separators_;
  std::array<Radio, SourcesOnScreen.size()> sources_;
  std::array<GraphicButton, 3> buttons_;
};

}  // namespace tavrel
