#include "online/drivolan/driver_lists.h"

#include "base/ascii_case.h"
#include "online/drivolan/xml_tags.h"

namespace tavrel {
namespace {

constexpr AsciiView InstallerFiles[] = {"Setup_Exe", "Config", "CD_Res"};
constexpr AsciiView KnownSystems[] = {"Windows 8",  "Windows 8 64bit",  "Windows 7",     "Windows 7 64bit",
                                      "Windows XP", "Windows XP 64bit", "Windows Vista", "Windows Vista 64bit"};
constexpr size_t MostSystems = 16;

Status AppendDriverFiles(List<DriverFile>& files, AsciiView driver) {
  while (const auto file = TakeXmlElement(driver, "File")) {
    const AsciiView system = GetXmlAttribute(file->Attributes, "OS=").value_or("");
    if (system.empty() || file->Content.empty()) return Status::InvalidParameter;
    TRY(files.Append({system, file->Content}));
  }
  return Status::Success;
}

Result<AsciiView> FindItemOfModel(AsciiView items, AsciiView wanted) {
  while (const auto item = TakeXmlElement(items, "Item")) {
    const auto model = GetXmlAttribute(item->Attributes, "Model=");
    if (!model) break;
    if (EqualsAnyCase(*model, wanted)) return item->Content;
  }
  return Status::InvalidParameter;
}

}  // namespace

// A malformed file costs the rest of its own driver's. It spoils the list only in the last driver.
Result<List<DriverFile>> ParseDriverList(AsciiView text, AsciiView tag) {
  auto drivers = TakeXmlElement(text, "Drivers");
  if (!drivers) return Status::InvalidParameter;
  List<DriverFile> files;
  Status last = Status::Success;
  while (const auto driver = TakeXmlElement(drivers->Content, tag)) last = AppendDriverFiles(files, driver->Content);
  if (files.empty()) return Status::NotFound;
  TRY(last);
  return files;
}

Result<List<AsciiView>> ParseBrowserXml(AsciiView text, AsciiView model) {
  if (text.empty()) return Status::NotFound;
  const auto models = TakeXmlElement(text, "SupportModel");
  if (!models) return Status::InvalidParameter;
  AsciiView item = TRY(FindItemOfModel(models->Content, model));

  List<AsciiView> paths;
  while (const auto file = TakeXmlElement(item, "File")) {
    const AsciiView name = GetXmlAttribute(file->Attributes, "Name=").value_or("");
    if (name.empty()) return Status::InvalidParameter;
    if (std::ranges::none_of(InstallerFiles, [&](AsciiView start) { return StartsWithAnyCase(name, start); })) continue;
    if (file->Content.empty()) return Status::InvalidParameter;
    TRY(paths.Append(file->Content));
  }
  return paths;
}

Result<List<AsciiView>> ListOperatingSystems(std::span<const DriverFile> files) {
  auto systems = TRY(List<AsciiView>::CopyOf(KnownSystems));
  for (const DriverFile& file : files) {
    const auto isFiles = [&](AsciiView system) { return EqualsAnyCase(system, file.System); };
    if (systems.size() < MostSystems && std::ranges::none_of(systems, isFiles)) TRY(systems.Append(file.System));
  }
  systems.RemoveIf([&](AsciiView system) {
    return std::ranges::none_of(files, [&](const DriverFile& file) { return EqualsAnyCase(system, file.System); });
  });
  return systems;
}

}  // namespace tavrel
