/*
 * Reads board GPIOs through their level ports and decides from them whether a part is fitted. A
 * GPIO that PresencePins does not list reads as low, so PinLow holds for it and PinHigh does not.
 */
#include "board/boarvix/component.h"

#include "platform/hardware.h"

namespace tavrel {
namespace {

struct Pin {
  uint8_t Gpio;
  uint16_t LevelPort;
  uint8_t Bit;
};
constexpr Pin PresencePins[] = {{9, 0x50C, 9}, {70, 0x548, 6}, {71, 0x548, 7}};

}  // namespace

bool ReadPresencePin(uint8_t gpio) {
  const Pin* pin = FindIf(PresencePins, [gpio](const Pin& pin) { return pin.Gpio == gpio; });
  return pin != nullptr && (ReadPort<uint32_t>(pin->LevelPort) >> pin->Bit & 1) != 0;
}

bool Presence::Holds() const {
  if (Condition == When::Always || Condition == When::Never) return Condition == When::Always;
  return ReadPresencePin(Gpio) == (Condition == When::PinHigh);
}

}  // namespace tavrel
