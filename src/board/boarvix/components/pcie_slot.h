#pragma once

#include "board/boarvix/component.h"
#include "board/boarvix/pci_device.h"

namespace tavrel {

struct PcieSlot {
  using Component = class BoarvixPcieSlot;

  SlotFunction Card;
  Growth WithCard;
  Presence Fitted;
  uint8_t Lanes = 0;  // Unless it is 0, a card counts only when the slot's root port has that many.
};

// A slot, the mini slot, or the M.2 socket with a PCI Express module.
class BoarvixPcieSlot : public BoarvixComponent {
 public:
  explicit BoarvixPcieSlot(const PcieSlot& slot) : slot_{slot} {}

  bool Initialize() override;
  void Describe(InfoLines& lines, Audience audience) const override;
  bool IsPresent() const override { return functionCount_ != 0; }
  Rect HotSpot(const Rect& connector) const override;
  Guid Picture(const Guid& usual) const override;

 private:
  struct Function {
    uint32_t Id;
    uint32_t Subsystem;
    uint32_t Class;
  };

  PcieSlot slot_;
  bool multiFunction_ = false;
  std::array<Function, InfoLines::MostLines> functions_{};
  size_t functionCount_ = 0;
};

}  // namespace tavrel
