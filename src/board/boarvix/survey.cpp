/*
 * Builds the list of components that the machine has, by taking the rows of the component table in
 * order. A row has to suit the audience, be fitted and agree with the mini card before its
 * component is created and initialized. HoldsItsPlace then settles which of several rows for one
 * place stays. What is ruled out is remembered in gAbsentRows across calls.
 */
#include "board/boarvix/survey.h"

namespace tavrel {
namespace {

// Indexed like BoarvixComponentTable. An entry that has become true stays true, as the survey
// tests only rows whose entry is still false.
std::array<bool, ComponentRowCount> gAbsentRows;

bool IsForPageOnly(const ComponentRow& row) {
  return std::holds_alternative<ChipLabel>(row.Kind) || std::holds_alternative<ZoomArea>(row.Kind) ||
         std::holds_alternative<VideoPort>(row.Kind);
}

Result<Owned<BoarvixComponent>> CreateComponent(const ComponentRow& row) {
  // A kind names its component in a nested type, and is itself the argument that the component is
  // made from.
  const auto create = []<typename Kind>(const Kind& kind) -> Result<Owned<BoarvixComponent>> {
    return TRY(Make<typename Kind::Component>(kind));
  };
  return std::visit(create, row.Kind);
}

// A row that has found something hides the later ones at its place. One that has not makes way for them.
bool HoldsItsPlace(size_t index, bool found) {
  const ComponentRow& row = BoarvixComponentTable[index];
  for (size_t later = index + 1; later < ComponentRowCount; ++later) {
    const ComponentRow& other = BoarvixComponentTable[later];
    if (gAbsentRows[later] || other.View != row.View || other.Area != row.Area) continue;
    if (!found) return false;
    gAbsentRows[later] = true;
  }
  // Reached without a find only when no rival is left, so such a row still appears.
  return true;
}

bool HasMiniCard() {
  const auto card = MiniSlot.Locate();
  return card && Answers(*card);
}

}  // namespace

InfoLines PlacedComponent::Describe(Audience audience) const {
  InfoLines lines{Row->Label};
  Component->Describe(lines, audience);
  return lines;
}

Result<List<PlacedComponent>> BuildBoarvixComponents(Audience audience) {
  // The value of WithMiniCard whose rows drop out in this call. They are not marked absent.
  const MiniCard displaced = HasMiniCard() ? MiniCard::Excluded : MiniCard::Needed;
  List<PlacedComponent> components;
  for (size_t index = 0; index < ComponentRowCount; ++index) {
    const ComponentRow& row = BoarvixComponentTable[index];
    // Comes before the test of the hardware, so an inventory leaves no mark on rows that are for
    // the page only.
    if (gAbsentRows[index] || (audience == Audience::Inventory && IsForPageOnly(row))) continue;
    gAbsentRows[index] = !row.Fitted.Holds();
    if (gAbsentRows[index] || row.WithMiniCard == displaced) continue;
    auto component = TRY(CreateComponent(row));
    if (HoldsItsPlace(index, component->Initialize())) TRY(components.Append({&row, std::move(component)}));
  }
  return components;
}

}  // namespace tavrel
