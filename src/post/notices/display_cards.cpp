#include "post/notices/display_cards.h"

#include "base/firmware_volume.h"
#include "base/halt.h"
#include "display/graphics/draw_image.h"
#include "platform/hardware.h"
#include "post/screen/logo.h"
#include "protocols/post_logo.h"

namespace tavrel {
namespace {

constexpr PciFunction RootPorts[] = {{0, 3, 0}, {0, 2, 0}, {0, 1, 0}, {0, 1, 1}};
constexpr ptrdiff_t MostCards = 2;

constexpr uint16_t VendorRegister = 0x00;
constexpr uint16_t ClassAndSubclassRegister = 0x0A;
constexpr uint16_t BaseClassRegister = 0x0B;
constexpr uint16_t SecondaryBusRegister = 0x19;

constexpr uint16_t PciBridgeClass = 0x0604;
constexpr uint8_t DisplayBaseClass = 0x03;

constexpr uint16_t NoVendor = 0xFFFF;
// Their cards count whatever class they claim.
constexpr uint16_t GraphicsVendors[] = {0x10DE, 0x1002};
// A card with two graphics chips shows the slot only this vendor's switch.
constexpr uint16_t SwitchVendor = 0x10B5;

constexpr uint16_t BoardInputPort = 0x538;
constexpr uint32_t ManyCardsAllowed = 1 << 8;

bool IsBridge(PciFunction at) {
  return PciReadConfig16(at, VendorRegister) != NoVendor &&
         PciReadConfig16(at, ClassAndSubclassRegister) == PciBridgeClass;
}

bool HasDisplayCard(PciFunction rootPort) {
  if (!IsBridge(rootPort)) return false;
  const PciFunction card{PciReadConfig8(rootPort, SecondaryBusRegister), 0, 0};
  const uint16_t vendor = PciReadConfig16(card, VendorRegister);
  return std::ranges::count(GraphicsVendors, vendor) != 0 ||
         PciReadConfig8(card, BaseClassRegister) == DisplayBaseClass || (vendor == SwitchVendor && IsBridge(card));
}

}  // namespace

bool HaltOnTooManyDisplayCards() {
  if (std::ranges::count_if(RootPorts, HasDisplayCard) <= MostCards) return false;
  if ((ReadPort<uint32_t>(BoardInputPort) & ManyCardsAllowed) != 0) return false;
  ErasePostCornerImage();
  const auto warning = ReadFvRawSection(DisplayCardWarningFileGuid);
  if (!warning) return false;
  (void)DrawImageAt(*warning, Placement::Center, {}, ModeChange::Allowed);
  Halt();
}

}  // namespace tavrel
