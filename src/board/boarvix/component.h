// One thing on the board. It knows its hardware and what to say about it, but nothing of the screen.
#pragma once

#include "base/scope.h"
#include "board/boarvix/info_lines.h"
#include "display/pixels.h"
#include "resources/string_ids.h"

namespace tavrel {

enum class BoardView : uint8_t {
  Board = 0,
  RearPanel = 1,
  SataPorts = 2,
  FrontUsb = 4,
  FrontUsb3 = 6,
  FrontPanel = 8,
};

// Who the lines are for.
enum class Audience : bool { Page, Inventory };

// Whether the board has something at all. Where two things share a connector, a GPIO tells which.
struct Presence {
  enum class When : uint8_t { Always, Never, PinLow, PinHigh };

  bool Holds() const;

  When Condition = When::Always;
  uint8_t Gpio = 0;
};

// The level of GPIO 9, 70 or 71; all others read low.
bool ReadPresencePin(uint8_t gpio);

class BoarvixComponent : Pinned {
 public:
  virtual ~BoarvixComponent() = default;

  // Looks at the hardware. False makes way for another row at the same place, if there is one.
  virtual bool Initialize() { return true; }
  // For what can be plugged in at any time: looks again, and answers whether anything has changed.
  virtual bool Poll() { return false; }
  virtual void Describe(InfoLines& lines, Audience audience) const = 0;

  // Whether something is plugged in, so that its picture shows.
  virtual bool IsPresent() const { return false; }
  // What is plugged in may be larger than its connector.
  virtual Rect HotSpot(const Rect& connector) const { return connector; }
  virtual Guid Picture(const Guid& usual) const { return usual; }
  // The close-up that it opens.
  virtual std::optional<BoardView> Target() const { return std::nullopt; }
};

// How a hot spot moves and grows when something is plugged in.
struct Growth {
  constexpr Rect AppliedTo(const Rect& area) const {
    return {area.X + X, area.Y + Y, area.Width + Width, area.Height + Height};
  }

  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

}  // namespace tavrel
