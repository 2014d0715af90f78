/*
 * Reads the SPD data of a memory socket once, in Initialize, and turns the decoded module into
 * lines about its maker, size, speed and XMP profiles. Without readable data the socket counts as
 * empty, which only the page mentions.
 */
#include "board/boarvix/components/dimm_slot.h"

#include "board/boarvix/names.h"

namespace tavrel {
namespace {

AsciiString SpeedText(const DramTimings& timings) {
  return Format("%dMHz (DDR4-%d) %d-%d-%d-%d", timings.Megahertz, timings.DataRate, timings.CasLatency,
                timings.RasToCas, timings.Precharge, timings.ActiveTime)
      .ValueOr({});
}

void DescribeProfile(InfoLines& lines, const MemoryModule& module, size_t index) {
  // A clock of zero marks a profile that the module does not have.
  if (module.Xmp[index].Megahertz == 0) return;
  // The version holds two digits of four bits, so 0x20 prints as 2.0. Profiles are numbered from 1
  // in the text.
  lines.AddLabelled(u"XMP%d.%d %s %d: %a", module.XmpVersion >> 4, module.XmpVersion & 0xF,
                    ProgramString(Str::XmpProfile).View(), index + 1, SpeedText(module.Xmp[index]).View());
}

}  // namespace

void DescribeModule(InfoLines& lines, const MemoryModule& module) {
  const AsciiView maker = GetDramMakerName(module.Maker);
  if (module.Base.Megahertz == 0) return lines.AddLabelled(u"%a %dMB", maker, module.Megabytes);
  lines.AddLabelled(u"%a %dMB %a", maker, module.Megabytes, SpeedText(module.Base).View());
  DescribeProfile(lines, module, 0);
  const DramTimings& second = module.Xmp[1];
  // The second profile needs at least one timing as well as a clock.
  if ((second.CasLatency | second.RasToCas | second.Precharge | second.ActiveTime) != 0) {
    DescribeProfile(lines, module, 1);
  }
}

bool BoarvixDimmSlot::Initialize() {
  if (const auto spd = ReadSpd(socket_)) module_ = DecodeSpd(*spd);
  return true;
}

void BoarvixDimmSlot::Describe(InfoLines& lines, Audience audience) const {
  if (module_) return DescribeModule(lines, *module_);
  if (audience == Audience::Page) lines.AddState(Str::ConnectorEmpty);
}

}  // namespace tavrel
