#pragma once

#include "board/boarvix/component.h"
#include "platform/hardware.h"

namespace tavrel {

struct VideoPort {
  using Component = class BoarvixVideoPort;

  PciFunction Controller;
  uint8_t Connector;  // 0 to 3.
};

// An output of the processor's own graphics, on a board that has one. Only a legacy video BIOS can tell its state.
class BoarvixVideoPort : public BoarvixComponent {
 public:
  explicit BoarvixVideoPort(const VideoPort& port) : port_{port} {}

  bool Initialize() override;
  void Describe(InfoLines& lines, Audience) const override {
    lines.AddState(connected_ ? Str::Connected : Str::Disconnected);
  }
  bool IsPresent() const override { return connected_; }

 private:
  VideoPort port_;
  bool connected_ = false;
};

}  // namespace tavrel
