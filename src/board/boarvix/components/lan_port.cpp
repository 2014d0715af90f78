/*
 * Reads the link speed of a network controller straight from its registers. Initialize finds the
 * register base, in a BAR that depends on the kind of controller, and Poll picks the reader for
 * that kind and notes whether the speed has changed. Zero serves twice: as a base it means no
 * controller, as a speed no link.
 */
#include "board/boarvix/components/lan_port.h"

namespace tavrel {
namespace {

constexpr unsigned NoLink = 0;

// The fourth value of the field also stands for a gigabit.
unsigned SpeedOfField(uint32_t status) {
  constexpr unsigned Speeds[] = {10, 100, 1000, 1000};
  // Bits 6 and 7 choose the entry: 0x40 gives 1 and so 100, 0x80 gives 2 and so 1000. The mask
  // keeps the index within the four entries.
  return Speeds[status >> 6 & 3];
}

unsigned ReadPhyStatusRegister(uint64_t registers) {
  constexpr uint16_t PhyStatus = 0x6C;
  enum : uint32_t { FullDuplex = 1 << 0, Link = 1 << 1, Ten = 1 << 2, Hundred = 1 << 3, Thousand = 1 << 4 };
  const auto status = ReadMmio<uint32_t>(registers + PhyStatus);
  // All ones would pass the link test, so that value is ruled out by itself.
  if ((status & Link) == 0 || status == UINT32_MAX) return NoLink;
  if ((status & Ten) != 0) return 10;
  if ((status & Hundred) != 0) return 100;
  if ((status & Thousand) != 0) return 1000;
  // A link without a speed bit counts as 10 if it is full duplex: 0b11 gives 10, 0b10 gives no
  // link.
  return (status & FullDuplex) != 0 ? 10 : NoLink;
}

unsigned ReadGigabitOnly(uint64_t registers) {
  constexpr uint16_t LinkStatus = 0x362C;
  constexpr uint32_t LinkDown = 3 << 19;
  // Both bits, 19 and 20, must be clear for a link. All ones fails this without a check of its
  // own.
  return (ReadMmio<uint32_t>(registers + LinkStatus) & LinkDown) == 0 ? 1000 : NoLink;
}

unsigned ReadPhyBehindMdio(uint64_t registers) {
  constexpr uint16_t PhyControl = 0x140C;
  constexpr uint16_t Mdio = 0x1414;
  constexpr uint32_t PhyReset = 0x5000;
  constexpr uint32_t PhyRunning = 1;
  constexpr uint32_t ReadPhyStatus = 0xF1'0000;
  constexpr uint32_t Resolved = 1 << 3;
  constexpr size_t SettleMicroseconds = 1500;

  const auto send = [registers](uint16_t to, uint32_t value) {
    WriteMmio<uint32_t>(registers + to, value);
    gBS->Stall(SettleMicroseconds);
  };
  const auto control = ReadMmio<uint32_t>(registers + PhyControl);
  if (control == UINT32_MAX) return NoLink;
  // A PHY that is not running is reset and started before it is asked. With the request itself
  // that makes three waits of 1500 microseconds, 4.5 ms in all, against one wait otherwise.
  if (control != PhyRunning) {
    send(PhyControl, PhyReset);
    send(PhyControl, PhyRunning);
  }
  send(Mdio, ReadPhyStatus);
  // The shift drops the low byte, which puts the speed where SpeedOfField looks. A raw 0x8800
  // becomes 0x88: bit 3 says resolved, bits 6 and 7 give 1000.
  const uint32_t status = ReadMmio<uint32_t>(registers + Mdio) >> 8;
  return (status & Resolved) != 0 ? SpeedOfField(status) : NoLink;
}

unsigned ReadDeviceStatusRegister(uint64_t registers) {
  constexpr uint16_t DeviceStatus = 8;
  constexpr uint32_t Link = 1 << 1;
  const auto status = ReadMmio<uint32_t>(registers + DeviceStatus);
  // Without the second test a controller that is switched off would show a gigabit link, as all
  // ones has the link bit set.
  return (status & Link) != 0 && status != UINT32_MAX ? SpeedOfField(status) : NoLink;
}

// In megabits a second. A controller that is switched off reads as all ones, and has no link.
unsigned ReadLinkSpeed(LanKind kind, uint64_t registers) {
  switch (kind) {
    case LanKind::PhyStatusRegister: return ReadPhyStatusRegister(registers);
    case LanKind::GigabitOnly: return ReadGigabitOnly(registers);
    case LanKind::PhyBehindMdio: return ReadPhyBehindMdio(registers);
    default: return ReadDeviceStatusRegister(registers);
  }
}

Result<uint64_t> LocateRegisters(const LanPort& port) {
  const PciFunction controller = TRY(port.Controller.Locate());
  return port.Kind == LanKind::PhyStatusRegister ? ReadMemoryBase(controller, PciRegister::Bar2, 0x100)
                                                 : ReadMemoryBase(controller, PciRegister::Bar0, 0x1'0000);
}

}  // namespace

bool BoarvixLanPort::Initialize() {
  registers_ = LocateRegisters(port_).ValueOr(0);
  return true;
}

bool BoarvixLanPort::Poll() {
  if (registers_ == 0) return false;
  // Stores the new speed and hands back the old one, so a change from 100 to 1000 is reported as
  // well as a plug pulled out.
  const unsigned before = std::exchange(megabits_, ReadLinkSpeed(port_.Kind, registers_));
  return megabits_ != before;
}

void BoarvixLanPort::Describe(InfoLines& lines, Audience) const {
  if (!IsPresent()) return lines.AddState(Str::Disconnected);
  lines.AddLabelled(u"%s %dMbps", ProgramString(Str::ConnectedAtLinkSpeed).View(), megabits_);
}

}  // namespace tavrel
