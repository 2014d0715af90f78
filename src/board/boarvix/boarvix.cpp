#include "board/boarvix/boarvix.h"

#include "base/protocol.h"
#include "board/boarvix/page.h"
#include "protocols/boarvix.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

Status ShowBoarvixPage() { return RunFeaturePage<BoarvixPage>(); }

Status AppendInventory(String& text) {
  for (const PlacedComponent& placed : TRY(BuildBoarvixComponents(Audience::Inventory))) {
    placed.Component->Poll();
    const InfoLines lines = placed.Describe(Audience::Inventory);
    for (size_t line = 0; line < lines.Count(); ++line) TRY(text.Append(TRY(Format(u"%s\n", lines.Text(line)))));
  }
  return Status::Success;
}

char16_t* GetSystemConfigText(char16_t** text) {
  String inventory;
  // When memory runs out, the lines so far are still of use.
  if (!IsError(inventory.Append(u"System Configuration:\n"))) AppendInventory(inventory);
  return *text = inventory.Release();
}

constexpr BoarvixProtocol Boarvix{ShowBoarvixPage, GetSystemConfigText};

}  // namespace

void InstallBoarvixProtocol() {
  if (LocateProtocol<BoarvixProtocol>() == nullptr) InstallOnNewHandle(Boarvix);
}

}  // namespace tavrel
