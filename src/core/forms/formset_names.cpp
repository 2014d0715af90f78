#include "core/forms/formset_names.h"

#include "base/device_path.h"
#include "base/format.h"
#include "core/forms/live_formset.h"
#include "core/hii/protocols.h"
#include "core/hii/strings.h"
#include "core/setup_data/tables.h"
#include "resources/string_ids.h"
#include "uefi/device_path.h"

namespace tavrel {
namespace {

String FormsetTitle(const PageHeader& page) {
  const LiveFormset* live = page.Hii != nullptr ? FindLiveFormset(page.Hii) : nullptr;
  if (live == nullptr || !live->Package.Formset) return {};
  const PageIdRecord* identity = GetPageId(page);
  const Opcode own = identity != nullptr ? FindFormset(live->Package.Formset, identity->Formset) : Opcode{};
  const Opcode formset = own ? own : live->Package.Formset;
  return GetHiiStringSafe(page.Hii, formset.As<ifr::FormSet>().Title);
}

bool SharesItsTitle(const PageHeader& page, StringView title) {
  return std::ranges::any_of(gPageList, [&](const PageRecord& other) {
    return IsListedFormset(other) && other.Hii != page.Hii && WithoutPadding(FormsetTitle(other)) == title;
  });
}

// Of the card whose driver published the package list: the address in its device path. Empty for a driver of no
// network card.
Result<String> CardAddress(HiiHandle hii) {
  constexpr uint8_t Ethernet = 1;
  constexpr size_t EthernetAddressSize = 6;
  for (const PathNode node : TRY(DevicePathView::OfHandle(TRY(GetDriverHandle(hii))))) {
    const auto mac = node.As<uefi::MacAddressPathNode>();
    if (!mac || mac->InterfaceType > Ethernet) continue;
    String address;
    for (const uint8_t byte : std::span{mac->Address}.first(EthernetAddressSize)) {
      if (!address.empty()) TRY(address.Append(u':'));
      TRY(address.Append(TRY(Format(u"%02x", byte))));
    }
    return address;
  }
  return String{};
}

}  // namespace

Result<String> GetFormsetName(const PageHeader& page) {
  String title = TRY(String::From(WithoutPadding(FormsetTitle(page))));
  if (title.empty() || !SharesItsTitle(page, title)) return title;
  const String card = CardAddress(page.Hii).ValueOr({});
  if (card.empty()) return title;
  return Format(ProgramString(Str::FormsetOfCard), title.View(), card.View());
}

}  // namespace tavrel
