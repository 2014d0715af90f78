#include "display/graphics/boot_logo_table.h"

#include "base/byte_sum.h"
#include "base/protocol.h"
#include "display/graphics/placement.h"
#include "platform/build_settings.h"
#include "uefi/acpi.h"

namespace tavrel {
namespace {

struct PublishedLogo {
  Buffer Bmp;
  Point Corner;
  bool Displayed = false;
  size_t TableKey = 0;
};

constinit std::optional<PublishedLogo> gBootLogo;

uefi::BootGraphicsTable BuildBgrtTable(const PublishedLogo& logo) {
  uefi::BootGraphicsTable table{.Header = {.Signature = uefi::BootGraphicsTable::Signature,
                                           .Length = sizeof table,
                                           .Revision = 1,
                                           .OemId = {'Z', 'E', 'M', 'B', 'R', 'A'},
                                           .OemRevision = 0x0107'2009,
                                           .CreatorRevision = 0x0001'0013},
                                .Version = 1,
                                .Displayed = logo.Displayed,
                                .Image = logo.Bmp.data(),
                                .ImageX = static_cast<uint32_t>(logo.Corner.X),
                                .ImageY = static_cast<uint32_t>(logo.Corner.Y)};
  AcpiOemTableId.copy(table.Header.OemTableId.data(), table.Header.OemTableId.size());
  AcpiCreatorId.copy(table.Header.CreatorId.data(), table.Header.CreatorId.size());
  table.Header.Checksum -= SumOfBytes(BytesOf(table));
  return table;
}

Status InstallBgrtTable(PublishedLogo logo) {
  auto* acpi = TRY(RequireProtocol<uefi::AcpiTable>());
  const uefi::BootGraphicsTable table = BuildBgrtTable(logo);
  TRY(acpi->InstallAcpiTable(acpi, &table, sizeof table, &logo.TableKey));
  gBootLogo = std::move(logo);
  return Status::Success;
}

// The picture is given up only once no table points to it.
Result<PublishedLogo> UninstallBgrtTable() {
  if (!gBootLogo) return Status::NotFound;
  auto* acpi = TRY(RequireProtocol<uefi::AcpiTable>());
  TRY(acpi->UninstallAcpiTable(acpi, gBootLogo->TableKey));
  return *std::exchange(gBootLogo, std::nullopt);
}

}  // namespace

Status PublishBootLogoTable(bool animated) {
  RemoveBootLogoTable();
  if (gBootLogo) return Status::AlreadyStarted;
  return InstallBgrtTable({TRY(CaptureDrawnAreaToBmp()), gDrawnArea.Origin(), !animated});
}

void InvalidateBootLogoTable() {
  if (!gBootLogo || !gBootLogo->Displayed) return;
  if (auto logo = UninstallBgrtTable()) {
    logo->Displayed = false;
    InstallBgrtTable(std::move(*logo));
  }
}

void RemoveBootLogoTable() { (void)UninstallBgrtTable(); }

}  // namespace tavrel
