#include "base/list.h"
#include "platform/build_settings.h"
#include "refboard/devices/devices.h"
#include "refboard/hardware/pci.h"
#include "refboard/hardware/pci_header.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr size_t PageSize = 256;
using SpdImage = std::array<uint8_t, 2 * PageSize>;

struct SpdRun {
  size_t Offset;
  std::initializer_list<uint8_t> Bytes;
};

constexpr SpdImage With(SpdImage image, std::initializer_list<SpdRun> runs) {
  for (const SpdRun& run : runs) std::ranges::copy(run.Bytes, image.begin() + run.Offset);
  return image;
}

// 8 GB in two ranks of x8 chips, DDR4-2133 15-15-15-36.
constexpr SpdImage PlainModule = With({}, {{0, {0x23, 0x10, 0x0C, 0x02, 0x84, 0x19}},
                                           {12, {0x09, 0x03}},
                                           {18, {0x08, 0x0C}},
                                           {24, {0x6C, 0x6C, 0x6C, 0x11, 0x08}},
                                           {125, {0xC2}},
                                           {320, {0x80, 0x2C}}});

// The same from another maker, with profiles for DDR4-3200 16-18-18-38 and DDR4-2400 14-14-14-32.
constexpr SpdImage XmpModule = With(PlainModule, {{320, {0x04, 0xCD}},
                                                  {384, {0x0C, 0x4A, 0x03, 0x20}},
                                                  {396, {0x05}},
                                                  {401, {0x50, 0x5A, 0x5A, 0x10, 0xBE}},
                                                  {443, {0x07}},
                                                  {448, {0x5D, 0x5D, 0x5D, 0x10, 0xD5}},
                                                  {478, {0xD6}}});

constexpr uint8_t UncoreBus = 0xFF;

struct SystemAgent {
  PciHeader Header{.VendorId = ChipsetVendor, .DeviceId = 0x2F28, .ClassAndSubclass = 0x0880};
  std::array<uint8_t, 0x50> Unused1{};
  uint32_t Window = static_cast<uint32_t>(PciExpressBase);
  std::array<uint8_t, 0x74> Unused2{};
  uint32_t BusNumbers = UncoreBus << 8;
};
static_assert(offsetof(SystemAgent, Window) == 0x90 && offsetof(SystemAgent, BusNumbers) == 0x108);

struct MemoryController {
  static constexpr uint32_t Failed = 1 << 29;

  struct SmbusCommand {
    uint16_t Data;
    uint8_t Offset;
    uint8_t Address : 3;
    uint8_t Unused : 4;
    uint8_t Start : 1;
  };

  PciHeader Header{.VendorId = ChipsetVendor, .DeviceId = 0x2FA8, .ClassAndSubclass = 0x0880};
  std::array<uint8_t, 0x140> Unused{};
  uint32_t Outcome = 0;
  SmbusCommand Command{};
  uint32_t Control = 0;  // Its top four bits are the type of device that a command is for.
};
static_assert(offsetof(MemoryController, Outcome) == 0x180 && offsetof(MemoryController, Control) == 0x188);

constexpr uint32_t PageSwitchType = 0x6;
constexpr uint8_t UpperPageAddress = 7;
constexpr uint8_t SocketAddresses[] = {0, 4};

SystemAgent gSystemAgent;
MemoryController gController;
std::array<const SpdImage*, 8> gModules;
size_t gPage;
bool gStuck;

void RunCommand() {
  auto& command = gController.Command;
  if (!command.Start || gStuck) return;
  command.Start = 0;
  if (gController.Control >> 28 == PageSwitchType) {
    gPage = command.Address == UpperPageAddress ? 1 : 0;
    gController.Outcome = 0;
    return;
  }
  const SpdImage* module = gModules[command.Address];
  gController.Outcome = module != nullptr ? (*module)[gPage * PageSize + command.Offset] : MemoryController::Failed;
}

}  // namespace

Status StartMemoryModules() {
  AsciiView names = ScenarioText("memory.modules", "xmp, xmp");
  for (const uint8_t address : SocketAddresses) {
    const AsciiView name = TakeListItem(names);
    gModules[address] = name == "xmp" ? &XmpModule : name == "plain" ? &PlainModule : nullptr;
  }
  gStuck = ScenarioFlag("memory.smbus_stuck");
  TRY(AttachPciFunction(0, 5, 0, MutableBytesOf(gSystemAgent)));
  return AttachPciFunction(UncoreBus, 19, 0, MutableBytesOf(gController), RunCommand);
}

}  // namespace tavrel::refboard
