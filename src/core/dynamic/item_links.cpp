#include "core/dynamic/item_links.h"

#include "base/debug.h"
#include "core/dynamic/boot_lists.h"
#include "core/dynamic/driver_health.h"
#include "core/dynamic/security_drives.h"
#include "core/dynamic/shared_strings.h"
#include "core/forms/formset_names.h"
#include "core/forms/live_formset.h"
#include "core/setup_data/tables.h"
#include "core/variables/storage.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

// The variable through which the board's drivers offer entries: this header, then the entries.
struct EntryListHeader {
  uint16_t Count;
  uint16_t Reserved;
};

struct [[gnu::packed]] DynamicEntry {
  HiiHandle Hii;
  StringId Prompt;
  StringId Help;
};
static_assert(sizeof(EntryListHeader) == 4 && sizeof(DynamicEntry) == 12);

Status SetPrompt(ControlRecord& link, StringView text) {
  link.Prompt = TRY(GetSharedStringId(link.Hii, text));
  return Status::Success;
}

Status NameBootOption(ControlRecord& link, size_t item) {
  const auto options = TRY(ListOptions(OptionKind::Boot));
  return item < options.size() && !options[item].Hidden ? SetPrompt(link, options[item].Name) : Status::NotFound;
}

Result<List<DynamicEntry>> ReadDynamicEntries() {
  const Buffer stored = TRY(ReadSetupVariable(FixedVariable::DynamicEntries));
  ByteReader in{stored};
  const size_t count = TRY(in.Read<EntryListHeader>()).Count;
  List<DynamicEntry> entries;
  for (auto entry = in.Read<DynamicEntry>(); entry && entries.size() < count; entry = in.Read<DynamicEntry>())
    TRY(entries.Append(*entry));
  return entries;
}

Status TakeDynamicEntry(ControlRecord& link, size_t item) {
  const auto entries = TRY(ReadDynamicEntries());
  if (item >= entries.size()) return Status::NotFound;
  // The firmware takes a handle for an address.
  const HiiHandle hii = entries[item].Hii;
  if (std::ranges::count(TRY(ListAllHiiHandles()), hii) == 0) return Status::NotFound;
  link.Hii = hii;
  link.Prompt = entries[item].Prompt;
  link.Help = entries[item].Help;
  return Status::Success;
}

StringId PrioritiesOf(uint16_t deviceType) {
  constexpr uint16_t BootEntryVector = 0x80;
  constexpr StringId ByType[] = {Str::UnknownPriorities, Str::FloppyPriorities, Str::HardDrivePriorities,
                                 Str::OpticalPriorities, Str::PcmciaPriorities, Str::UsbPriorities,
                                 Str::NetworkPriorities};
  if (deviceType == BootEntryVector) return Str::BevPriorities;
  return deviceType < std::size(ByType) ? ByType[deviceType] : Str::UnknownPriorities;
}

Status NameLegacyGroup(ControlRecord& link, size_t item) {
  const auto types = TRY(ListLegacyGroupTypes());
  return item < types.size() ? SetPrompt(link, ProgramString(PrioritiesOf(types[item]))) : Status::NotFound;
}

Status NameSecurityDrive(ControlRecord& link, size_t item) {
  SelectSecurityDrive(item);
  return SetPrompt(link, TRY(GetSecurityDriveLabel(item)));
}

// In the order of the form sets, which unlike that of the pages holds when a driver replaces its forms.
PageRecord* FindListedFormset(size_t item) {
  for (const LiveFormset& formset : gLiveFormsets) {
    for (PageRecord& page : gPageList) {
      if (page.Hii == formset.Hii && IsListedFormset(page) && item-- == 0) return &page;
    }
  }
  return nullptr;
}

Status LinkToDriverFormset(ControlRecord& link, size_t item) {
  PageRecord* page = FindListedFormset(item);
  if (page == nullptr) return Status::NotFound;
  link.Destination = page->Number;
  page->Parent = link.Page;
  TRY(SetPrompt(link, TRY(GetFormsetName(*page))));
  // Its own form set's help, which need not be the first of its package.
  const PageIdRecord* identity = GetPageId(*page);
  const LiveFormset* live = FindLiveFormset(page->Hii);
  const Opcode formset =
      identity != nullptr && live != nullptr ? FindFormset(live->Package.Formset, identity->Formset) : Opcode{};
  const String help = formset ? GetHiiStringSafe(page->Hii, formset.As<ifr::FormSet>().Help) : String{};
  if (!help.empty()) link.Help = TRY(GetSharedStringId(link.Hii, help));
  return Status::Success;
}

}  // namespace

std::optional<size_t> CountLinkItems(GuidListKind kind) {
  switch (kind) {
    case GuidListKind::BootOptions: return ListOptions(OptionKind::Boot).ValueOr({}).size();
    case GuidListKind::DriverOptions: return ListOptions(OptionKind::Driver).ValueOr({}).size();
    case GuidListKind::DriverEntries: return ReadDynamicEntries().ValueOr({}).size();
    case GuidListKind::LegacyGroups: return ListLegacyGroupTypes().ValueOr({}).size();
    case GuidListKind::SecurityDrives: return CountSecurityDrives();
    case GuidListKind::DriverFormsets: return std::ranges::count_if(gPageList, IsListedFormset);
    case GuidListKind::HealthDrivers: return CountHealthDrivers();
    case GuidListKind::HealthControllers: return CountHealthControllers();
    default: return std::nullopt;
  }
}

void LogUnlistedFormsets(size_t rows) {
  const size_t listed = std::ranges::count_if(gPageList, IsListedFormset);
  for (size_t item = rows; item < listed; ++item) {
    const PageRecord* page = FindListedFormset(item);
    const PageIdRecord* identity = page != nullptr ? GetPageId(*page) : nullptr;
    if (identity != nullptr)
      DebugPrint(DebugLevel::Error, "Form set %g is not listed: the count of its list says %d\n", identity->Formset,
                 rows);
  }
}

Status FixDynamicControlPrompt(ControlRecord& link, GuidListKind kind, size_t item) {
  switch (kind) {
    case GuidListKind::BootOptions: return NameBootOption(link, item);
    case GuidListKind::DriverEntries: return TakeDynamicEntry(link, item);
    case GuidListKind::LegacyGroups: return NameLegacyGroup(link, item);
    case GuidListKind::SecurityDrives: return NameSecurityDrive(link, item);
    case GuidListKind::DriverFormsets: return LinkToDriverFormset(link, item);
    case GuidListKind::HealthDrivers: return SetPrompt(link, TRY(GetDriverHealthName(item)));
    case GuidListKind::HealthControllers: return SetPrompt(link, TRY(GetControllerHealthName(item)));
    default: return Status::Success;
  }
}

}  // namespace tavrel
