/*
 * Describes a jack by its controller, codec and pin node, and tracks whether it is in use.
 * Initialize has to run before Poll, which answers false as long as no register base is known.
 */
#pragma once

#include "board/boarvix/component.h"
#include "board/boarvix/pci_device.h"

namespace tavrel {

struct AudioJack {
  using Component = class BoarvixAudioJack;

  SlotFunction Controller;
  uint8_t Node;
  uint8_t Codec = 0;
};

class BoarvixAudioJack : public BoarvixComponent {
 public:
  explicit BoarvixAudioJack(const AudioJack& jack) : jack_{jack} {}

  bool Initialize() override;
  bool Poll() override;
  void Describe(InfoLines& lines, Audience audience) const override;
  bool IsPresent() const override { return connected_; }

 private:
  AudioJack jack_;
  uint64_t registers_ = 0;
  bool connected_ = false;
};

}  // namespace tavrel
