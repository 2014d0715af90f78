/*
 * Tells from a status variable whether a device of the super-I/O chip is there. Initialize picks
 * the record for the device's kind and tests its bits once; Describe uses the same record to
 * choose the words. Kinds is indexed by LegacyKind, so the two must change together.
 */
#include "board/boarvix/components/legacy_device.h"

#include "protocols/legacy_device_status.h"

namespace tavrel {
namespace {

using namespace LegacyDeviceStatus;

struct KindRecord {
  uint16_t Bits;
  StringId TypeWord = NoString;
  uint16_t Rival = 0;
  bool Switched = false;  // It is enabled, where the others are connected.
};

// In the order of LegacyKind.
constexpr KindRecord Kinds[] = {
    {Floppy},
    {.Bits = SerialPort, .Switched = true},
    {.Bits = Infrared, .Switched = true},
    {Keyboard, Str::Ps2Keyboard, Mouse},
    {Mouse, Str::Ps2Mouse, Keyboard},
    {.Bits = ParallelPort, .Switched = true},
    {0},
    {Keyboard | Mouse, Str::Ps2KeyboardAndMouse},
};

}  // namespace

bool BoarvixLegacyDevice::Initialize() {
  const KindRecord& kind = Kinds[std::to_underlying(device_.Kind)];
  const uint16_t status = GetVariable<uint16_t>(LegacyDeviceStatusVariable).ValueOr(0);
  // For a keyboard that has to be alone the mouse bit is looked at too. With both set the result
  // is not the keyboard bit by itself, and the keyboard counts as absent.
  const uint16_t relevant = device_.Alone ? kind.Bits | kind.Rival : kind.Bits;
  // Without the first test a kind that has no bits would count as present, since zero equals zero.
  // Keyboard and mouse together need both bits.
  present_ = kind.Bits != 0 && (status & relevant) == kind.Bits;
  return present_;
}

void BoarvixLegacyDevice::Describe(InfoLines& lines, Audience) const {
  const KindRecord& kind = Kinds[std::to_underlying(device_.Kind)];
  if (kind.Switched) return lines.AddState(present_ ? Str::Enabled : Str::Disabled);
  const StringId state = present_ ? Str::Connected : Str::Disconnected;
  if (kind.TypeWord == NoString) return lines.AddState(state);
  lines.AddLabelled(u"%s %s", ProgramString(kind.TypeWord).View(), ProgramString(state).View());
}

}  // namespace tavrel
