/*
 * Asks an HD Audio codec whether a plug is in a jack. Initialize switches the controller on and
 * keeps its register base; each Poll then sends one immediate command and compares the answer with
 * the last one, and Describe only words the stored state.
 */
#include "board/boarvix/components/audio_jack.h"

namespace tavrel {
namespace {

constexpr uint16_t MemorySpaceAndBusMaster = 0b110;

// The controller's registers for immediate commands.
constexpr uint16_t CommandRegister = 0x60;
constexpr uint16_t ResponseRegister = 0x64;
constexpr uint16_t StatusRegister = 0x68;
constexpr uint32_t StartCommand = 0b11;

constexpr uint32_t GetPinSense = 0xF09 << 8;
constexpr uint32_t PluggedIn = 0x8000'0000;
constexpr size_t PauseMicroseconds = 1000;

Result<uint64_t> EnableController(const SlotFunction& place) {
  const PciFunction controller = TRY(place.Locate());
  const uint64_t registers = TRY(ReadMemoryBase(controller, PciRegister::Bar0, 0x100));
  const uint64_t command = PciWindowAddress(controller, PciRegister::Command);
  // The controller must decode its memory range before its registers can be read. The other
  // command bits are kept.
  WriteMmio<uint16_t>(command, ReadMmio<uint16_t>(command) | MemorySpaceAndBusMaster);
  return registers;
}

// Waits four times 1000 microseconds, so one poll of a jack takes at least 4 ms.
uint32_t SendVerb(uint64_t registers, uint32_t verb) {
  // The reads push the writes before them through to the controller.
  const auto flush = [registers] { ReadMmio<uint32_t>(registers + CommandRegister); };
  flush();
  gBS->Stall(PauseMicroseconds);
  WriteMmio<uint32_t>(registers + CommandRegister, verb);
  gBS->Stall(PauseMicroseconds);
  flush();
  WriteMmio<uint32_t>(registers + StatusRegister, StartCommand);
  gBS->Stall(PauseMicroseconds);
  flush();
  const auto response = ReadMmio<uint32_t>(registers + ResponseRegister);
  gBS->Stall(PauseMicroseconds);
  return response;
}

}  // namespace

bool BoarvixAudioJack::Initialize() {
  registers_ = EnableController(jack_.Controller).ValueOr(0);
  return true;
}

bool BoarvixAudioJack::Poll() {
  if (registers_ == 0) return false;
  // Codec 0 and node 0x14 give 0x014F0900: the codec from bit 28, the node from bit 20, the verb
  // below.
  const uint32_t verb = uint32_t{jack_.Codec} << 28 | jack_.Node << 20 | GetPinSense;
  // The whole response has to match, so a read of all ones counts as unplugged.
  const bool before = std::exchange(connected_, SendVerb(registers_, verb) == PluggedIn);
  return connected_ != before;
}

void BoarvixAudioJack::Describe(InfoLines& lines, Audience audience) const {
  if (connected_ || audience == Audience::Page) lines.AddState(connected_ ? Str::Connected : Str::Disconnected);
}

}  // namespace tavrel
