#include "refboard/memory/dram_data.h"

#include "base/format.h"
#include "base/protocol.h"
#include "protocols/memtuna.h"
#include "refboard/log.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

// By MemtunaRow. Zero is a value that the module does not state.
using TimingSet = std::array<uint16_t, MemtunaRowCount>;

// The standard's speeds come first. A plain module has only those.
constexpr TimingSet TimingSets[MemtunaGroupCount] = {
    {1600, 120, 11, 11, 11, 27, 208, 4, 5, 20, 5}, {1866, 120, 13, 13, 13, 31, 243, 4, 5, 22, 5},
    {2133, 120, 15, 15, 15, 36, 278, 4, 6, 23, 6}, {3200, 135, 16, 18, 18, 38, 416, 6, 8, 34, 0},
    {2400, 135, 14, 14, 14, 32, 312, 4, 6, 26, 0},
};
constexpr int StandardSets = 3;

// The board has only the first socket of each channel: A1 and B1.
constexpr size_t Channels = 2;
constexpr size_t SlotsPerChannel = 2;
constexpr uint8_t HighestRatioCode = 15;

std::array<MemtunaModuleData, Channels> gModules;
std::array<MemtunaSlot, Channels * SlotsPerChannel> gSlots;

MemtunaCell MakeCell(MemtunaRow row, uint16_t value) {
  MemtunaCell cell{value, {}};
  if (row == MemtunaRow::Voltage) {
    UnicodeSPrint(cell.Text, u"%d.%02d", value / 100, value % 100);
  } else if (value != 0) {
    UnicodeSPrint(cell.Text, u"%d", value);
  }
  return cell;
}

void DescribeModule(MemtunaModuleData& module, bool hasProfiles) {
  module = {
      .GroupNames = {u"JEDEC 1", u"JEDEC 2", u"JEDEC 3", u"XMP 1", u"XMP 2"},
      .RowNames = {u"MHz", u"VDD", u"tCL", u"tRCD", u"tRP", u"tRAS", u"tRFC", u"tRRD_S", u"tRRD_L", u"tFAW", u"tCCD_L"},
      .ModuleSize = u"8192 MB",
      .MaxBandwidth = u"PC4-17000 (DDR4-2133)",
      .SpdExtension = hasProfiles ? u"XMP 2.0" : u"---",
  };
  for (int group = 0; group < (hasProfiles ? MemtunaGroupCount : StandardSets); ++group) {
    module.GroupPresent[group] = 1;
    for (uint8_t row = 0; row < MemtunaRowCount; ++row) {
      module.Groups[group][row] = MakeCell(MemtunaRow{row}, TimingSets[group][row]);
    }
  }
}

Status Refresh() {
  if (ScenarioFlag("memory.smbus_stuck")) return Status::Timeout;
  AsciiView kinds = ScenarioText("memory.modules", "xmp, xmp");
  for (size_t channel = 0; channel < Channels; ++channel) {
    const AsciiView kind = TakeListItem(kinds);
    DescribeModule(gModules[channel], kind == "xmp");
    gSlots[channel * SlotsPerChannel] = {.Present = kind == "xmp" || kind == "plain", .Module = &gModules[channel]};
  }
  return Status::Success;
}

constinit MemtunaDataProtocol gDramData{.Refresh = Refresh, .SlotCount = gSlots.size(), .Slots = gSlots.data()};

}  // namespace

Status StartDramData() {
  const NbPlatformData platform{.HighestRatioCode = HighestRatioCode};
  TRY(SetVariable(NbPlatformDataName, uefi::VariableAttribute::BootService, BytesOf(platform)));
  return InstallOnNewHandle(gDramData);
}

Status OpenMemtuna(const QuestionCall&) {
  if (gDramData.RunPage == nullptr) return Status::Unsupported;
  Log("Memtuna closed: %r", gDramData.RunPage());
  return Status::Success;
}

}  // namespace tavrel::refboard
