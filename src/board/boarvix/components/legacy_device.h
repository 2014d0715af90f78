#pragma once

#include "board/boarvix/component.h"

namespace tavrel {

enum class LegacyKind : uint8_t {
  Floppy,
  SerialPort,
  Infrared,
  Keyboard,
  Mouse,
  ParallelPort,
  Unsensed,
  KeyboardAndMouse
};

struct LegacyDevice {
  using Component = class BoarvixLegacyDevice;

  LegacyKind Kind;
  bool Alone = false;  // A keyboard counts only without a mouse, and a mouse only without a keyboard.
};

// A device of the super-I/O chip.
class BoarvixLegacyDevice : public BoarvixComponent {
 public:
  explicit BoarvixLegacyDevice(const LegacyDevice& device) : device_{device} {}

  bool Initialize() override;
  void Describe(InfoLines& lines, Audience) const override;
  bool IsPresent() const override { return present_; }

 private:
  LegacyDevice device_;
  bool present_ = false;
};

}  // namespace tavrel
