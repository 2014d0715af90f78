#include "board/boarvix/components/pcie_slot.h"

#include "board/boarvix/names.h"
#include "resources/artwork/boarvix.h"

namespace tavrel {
namespace {

// The board's own USB 3.1 card has a picture of its own.
constexpr uint32_t UsbCardId = 0x1242'1B21;

}  // namespace

bool BoarvixPcieSlot::Initialize() {
  auto at = slot_.Card.Locate();
  if (!at || !slot_.Fitted.Holds()) return false;
  if (slot_.Lanes != 0 && MaximumLinkWidth(at->Bus).ValueOr(0) != slot_.Lanes) return false;
  multiFunction_ = IsMultiFunction(*at);
  for (const size_t most = multiFunction_ ? functions_.size() : 1; functionCount_ < most && Answers(*at);
       ++at->Function) {
    functions_[functionCount_++] = {ReadConfig<uint32_t>(*at, PciRegister::Id),
                                    ReadConfig<uint32_t>(*at, PciRegister::Subsystem),
                                    ReadConfig<uint32_t>(*at, PciRegister::Class)};
  }
  return IsPresent();
}

void BoarvixPcieSlot::Describe(InfoLines& lines, Audience audience) const {
  if (!IsPresent() && audience == Audience::Page) return lines.AddState(Str::ConnectorEmpty);
  for (size_t number = 0; number < functionCount_; ++number) {
    const auto& [id, subsystem, kind] = functions_[number];
    const AsciiView format = audience == Audience::Page ? "%a %a %a" : "%a %a %a, ID=%08X SID=%08X Class=%08X";
    const AsciiString description = Format(format, GetPciVendorName(static_cast<uint16_t>(id)), GetPciClassName(kind),
                                           GetPciTypeWord(kind), id, subsystem, kind)
                                        .ValueOr({});
    if (multiFunction_) {
      lines.AddLabelled(u"Function %d %a", number, description.View());
    } else {
      lines.AddLabelled(u"%a", description.View());
    }
  }
}

Rect BoarvixPcieSlot::HotSpot(const Rect& connector) const {
  return IsPresent() ? slot_.WithCard.AppliedTo(connector) : connector;
}

Guid BoarvixPcieSlot::Picture(const Guid& usual) const {
  return functions_[0].Id == UsbCardId ? Art::BoarvixUsbCard : usual;
}

}  // namespace tavrel
