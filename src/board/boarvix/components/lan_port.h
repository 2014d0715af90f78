#pragma once

#include "board/boarvix/component.h"
#include "board/boarvix/pci_device.h"

namespace tavrel {

// The families of network controllers, by where they tell the state of their link.
enum class LanKind : uint8_t { PhyStatusRegister, GigabitOnly, PhyBehindMdio, DeviceStatusRegister };

struct LanPort {
  using Component = class BoarvixLanPort;

  SlotFunction Controller;
  LanKind Kind;
};

class BoarvixLanPort : public BoarvixComponent {
 public:
  explicit BoarvixLanPort(const LanPort& port) : port_{port} {}

  bool Initialize() override;
  bool Poll() override;
  void Describe(InfoLines& lines, Audience) const override;
  bool IsPresent() const override { return megabits_ != 0; }

 private:
  LanPort port_;
  uint64_t registers_ = 0;
  unsigned megabits_ = 0;
};

}  // namespace tavrel
