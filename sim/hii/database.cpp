/*
 * Keeps registered package lists in memory and serves them through the HII database protocol.
 * Incoming lists are split by SplitList and stored by AddPackages, which holds string packages
 * decoded and the others as raw bytes; PackagesOfType turns both back into bytes for listing,
 * removal and export. Each of those changes, and each export, goes through Announce to the
 * matching listeners. All state sits in gDatabase, so InstallHiiDatabase must run before the
 * protocol is used.
 */
#include "sim/hii/database.h"

#include "base/protocol.h"
#include "sim/device_paths.h"
#include "sim/events.h"

namespace tavrel::sim {
namespace {

using uefi::HiiDatabase;
using uefi::HiiNotifyType;
using uefi::HiiPackageHeader;
using uefi::HiiPackageListHeader;
using uefi::HiiPackageType;

// An exported list is sorted by type, whatever order it was registered in.
constexpr HiiPackageType ExportOrder[] = {
    HiiPackageType::Guid,  HiiPackageType::Forms,  HiiPackageType::KeyboardLayout, HiiPackageType::Strings,
    HiiPackageType::Fonts, HiiPackageType::Images, HiiPackageType::SimpleFonts,    HiiPackageType::DevicePath,
};

// PackageGuid is set only when Type is Guid. The address of the stored Listener doubles as its
// registration handle, so listeners live in a std::list, where adding or removing others does not
// move them.
struct Listener {
  HiiPackageType Type;
  std::optional<Guid> PackageGuid;
  uefi::HiiPackageNotify Notify;
  HiiNotifyType When;
};

struct Database {
  std::list<PackageList> Lists;
  std::list<Listener> Listeners;
  // Counted up before use, so the first handle is 1 and null never names a list. Numbers are not
  // reused after a removal, so an old handle finds nothing until InstallHiiDatabase starts the
  // count again.
  uintptr_t LastHandle = 0;
  HiiDatabase Protocol;
} gDatabase;

// The pointer stays good while other lists come and go, because list nodes do not move. It dies
// with its own list.
Result<PackageList*> Require(HiiHandle handle) {
  RequireTpl(Tpl::Notify, "The HII database");
  PackageList* list = FindPackageList(handle);
  if (list == nullptr) return Status::NotFound;
  return list;
}

std::optional<Guid> OptionalGuid(const Guid* guid) { return guid != nullptr ? std::optional{*guid} : std::nullopt; }

std::optional<Guid> GuidOfPackage(ByteSpan package) {
  if (TypeOfPackage(package) != HiiPackageType::Guid) return std::nullopt;
  return ReadPadded<Guid>(package.subspan(sizeof(HiiPackageHeader)));
}

// Strings are encoded anew from their decoded form, so the bytes can differ from those registered,
// though the ids stay the same. The result is a copy and does not change with the list.
std::vector<Bytes> PackagesOfType(const PackageList& list, HiiPackageType type) {
  std::vector<Bytes> packages;
  if (type == HiiPackageType::Strings)
    std::ranges::transform(list.Strings, std::back_inserter(packages), &StringPackage::Encode);
  std::ranges::copy_if(list.Packages, std::back_inserter(packages),
                       [&](const Bytes& it) { return TypeOfPackage(it) == type; });
  return packages;
}

// The package that a listener is shown is a copy, gone when the call returns.
void Announce(HiiNotifyType when, HiiHandle handle, const Bytes& package) {
  // Walks a copy, so a callback may register or unregister listeners without upsetting the loop. A
  // listener removed during the round is still called in that round.
  for (const Listener& listener : std::list{gDatabase.Listeners}) {
    // For types other than Guid both GUIDs are empty and compare equal, so the type alone decides.
    // For Guid packages the GUID behind the header must match too.
    if (listener.When != when || listener.Type != TypeOfPackage(package) ||
        listener.PackageGuid != GuidOfPackage(package))
      continue;
    const Bytes copy = package;
    listener.Notify(listener.Type, listener.PackageGuid ? &*listener.PackageGuid : nullptr,
                    reinterpret_cast<const HiiPackageHeader*>(copy.data()), handle, when);
  }
}

// Copies the packages out, so the caller's buffer is not needed afterwards. Reading ends at an End
// package or, without one, at PackageLength.
Result<std::vector<Bytes>> SplitList(const HiiPackageListHeader* header) {
  if (header == nullptr) return Status::InvalidParameter;
  ByteReader in{{reinterpret_cast<const uint8_t*>(header), header->PackageLength}};
  if (IsError(in.Skip(sizeof(*header)))) return Status::InvalidParameter;
  std::vector<Bytes> packages;
  while (!in.AtEnd() && TypeOfPackage(in.Rest()) != HiiPackageType::End) {
    const auto package = in.Bytes(ReadPadded<HiiPackageHeader>(in.Rest()).Length());
    // A package length below the header size is refused. A length of 0 would otherwise leave the
    // reader in place and the loop would not end.
    if (!package || package->size() < sizeof(HiiPackageHeader)) return Status::InvalidParameter;
    packages.push_back(ToBytes(*package));
  }
  return packages;
}

Status AddPackages(PackageList& list, const std::vector<Bytes>& packages, HiiNotifyType when) {
  for (const Bytes& package : packages) {
    if (TypeOfPackage(package) == HiiPackageType::Strings) {
      list.Strings.push_back(TRY(StringPackage::Decode(package)));
    } else {
      list.Packages.push_back(package);
    }
    // Comes after the package is stored, so a listener that looks the list up already finds it
    // there.
    Announce(when, list.Id, package);
  }
  return Status::Success;
}

// Listeners are told while the packages are still there.
void RemovePackages(PackageList& list, HiiPackageType type) {
  for (const Bytes& package : PackagesOfType(list, type)) Announce(HiiNotifyType::RemovePack, list.Id, package);
  if (type == HiiPackageType::Strings) list.Strings.clear();
  std::erase_if(list.Packages, [&](const Bytes& it) { return TypeOfPackage(it) == type; });
}

// A list is identified by its name together with its driver: the same name may be registered again
// for another driver, but not twice for one.
Status NewPackageList(HiiDatabase*, const HiiPackageListHeader* header, Handle driver, HiiHandle* handle) {
  RequireTpl(Tpl::Notify, "NewPackageList");
  // Must stay ahead of the next line, which dereferences the header: SplitList is what turns away
  // a null one.
  auto packages = TRY(SplitList(header));
  const Guid name = ReadPadded<Guid>(BytesOf(*header));
  const auto isSame = [&](const PackageList& it) { return it.Name == name && it.Driver == driver; };
  if (handle == nullptr || std::ranges::any_of(gDatabase.Lists, isSame)) return Status::InvalidParameter;
  // The driver's device path joins the list as one more package, so it is announced and exported
  // like those the caller passed.
  if (const auto path = DevicePathView::OfHandle(driver))
    packages.push_back(MakePackage(HiiPackageType::DevicePath, path->Bytes()));
  PackageList& list = gDatabase.Lists.emplace_back(reinterpret_cast<HiiHandle>(++gDatabase.LastHandle), name, driver);
  TRY(AddPackages(list, packages, HiiNotifyType::NewPack));
  *handle = list.Id;
  return Status::Success;
}

Status RemovePackageList(HiiDatabase*, HiiHandle handle) {
  PackageList* list = TRY(Require(handle));
  // Packages go first and the list after them, so listeners can still look up the handle during
  // the callbacks.
  for (const HiiPackageType type : ExportOrder) RemovePackages(*list, type);
  gDatabase.Lists.remove_if([&](const PackageList& it) { return it.Id == handle; });
  return Status::Success;
}

// Only the types that the new list has are replaced.
Status UpdatePackageList(HiiDatabase*, HiiHandle handle, const HiiPackageListHeader* header) {
  const auto packages = TRY(SplitList(header));
  PackageList* list = TRY(Require(handle));
  // All removals come before the first addition. If the new list has two Forms packages, the
  // second pass finds no Forms left, and both new ones are then added; removing and adding in one
  // loop would lose the first.
  for (const Bytes& package : packages) RemovePackages(*list, TypeOfPackage(package));
  return AddPackages(*list, packages, HiiNotifyType::AddPack);
}

Status ListPackageLists(HiiDatabase*, HiiPackageType type, const Guid* packageGuid, size_t* size, HiiHandle* handles) {
  // A GUID must be given for type Guid and must be null for the others, All included.
  if (size == nullptr || (type == HiiPackageType::Guid) != (packageGuid != nullptr)) return Status::InvalidParameter;
  // For a type other than Guid both sides are empty and equal, so a list matches as soon as it has
  // one package of that type.
  const auto hasGuid = [&](const Bytes& package) { return GuidOfPackage(package) == OptionalGuid(packageGuid); };
  std::vector<HiiHandle> found;
  for (const PackageList& list : gDatabase.Lists) {
    if (type == HiiPackageType::All || std::ranges::any_of(PackagesOfType(list, type), hasGuid))
      found.push_back(list.Id);
  }
  return found.empty() ? Status::NotFound : CopyOut(BytesOfAll(found), size, handles);
}

Bytes Export(const PackageList& list) {
  std::vector<Bytes> packages;
  for (const HiiPackageType type : ExportOrder)
    std::ranges::move(PackagesOfType(list, type), std::back_inserter(packages));
  // The packages are collected before the first callback, so a change made by a listener does not
  // reach this export. Callbacks run before the buffer size is looked at, so a caller that first
  // asks for the size and then exports sets them off twice.
  for (const Bytes& package : packages) Announce(HiiNotifyType::ExportPack, list.Id, package);
  return MakePackageList(list.Name, packages);
}

Status ExportPackageLists(HiiDatabase*, HiiHandle handle, size_t* size, void* buffer) {
  if (handle != nullptr) return CopyOut(Export(*TRY(Require(handle))), size, buffer);
  Bytes all;
  // With a null handle the lists are laid end to end, each with its own header and End package;
  // the PackageLength of one leads to the next.
  for (const PackageList& list : gDatabase.Lists) Append(all, Export(list));
  return all.empty() ? Status::NotFound : CopyOut(all, size, buffer);
}

Status RegisterPackageNotify(HiiDatabase*, HiiPackageType type, const Guid* packageGuid, uefi::HiiPackageNotify notify,
                             HiiNotifyType when, Handle* registration) {
  if (registration == nullptr || (type == HiiPackageType::Guid) != (packageGuid != nullptr))
    return Status::InvalidParameter;
  *registration =
      reinterpret_cast<Handle>(&gDatabase.Listeners.emplace_back(type, OptionalGuid(packageGuid), notify, when));
  return Status::Success;
}

Status UnregisterPackageNotify(HiiDatabase*, Handle registration) {
  // Only compares addresses, so an unknown registration is never dereferenced and ends as
  // NotFound.
  const auto isIt = [&](const Listener& it) { return &it == reinterpret_cast<Listener*>(registration); };
  return gDatabase.Listeners.remove_if(isIt) != 0 ? Status::Success : Status::NotFound;
}

Status GetPackageListHandle(HiiDatabase*, HiiHandle handle, Handle* driver) {
  const PackageList* list = FindPackageList(handle);
  // An unknown handle is InvalidParameter here, unlike the calls that go through Require and
  // answer NotFound.
  if (list == nullptr || driver == nullptr) return Status::InvalidParameter;
  *driver = list->Driver;
  return Status::Success;
}

}  // namespace

const std::list<PackageList>& PackageLists() { return gDatabase.Lists; }

PackageList* FindPackageList(HiiHandle handle) {
  return FindIf(gDatabase.Lists, [&](const PackageList& list) { return list.Id == handle; });
}

HiiPackageType TypeOfPackage(ByteSpan package) { return ReadPadded<HiiPackageHeader>(package).Type(); }

Bytes MakePackage(HiiPackageType type, ByteSpan contents) {
  Bytes package = ToBytes(BytesOf(HiiPackageHeader::Of(type, sizeof(HiiPackageHeader) + contents.size())));
  Append(package, contents);
  return package;
}

Bytes MakePackageList(const Guid& name, const std::vector<Bytes>& packages) {
  Bytes list(sizeof(HiiPackageListHeader));
  for (const Bytes& package : packages) Append(list, package);
  Append(list, MakePackage(HiiPackageType::End, {}));
  // Written last, over the space reserved at the start, because the length covers the header, the
  // packages and the End package. One package with 6 bytes of contents gives 20 + 10 + 4 = 34.
  WriteAt(list, 0, HiiPackageListHeader{name, static_cast<uint32_t>(list.size())});
  return list;
}

Result<HiiHandle> AddPackageList(const Guid& name, const std::vector<Bytes>& packages, Handle driver) {
  const Bytes list = MakePackageList(name, packages);
  HiiHandle handle = nullptr;
  // The local bytes may go after this call, since the database keeps copies.
  TRY(NewPackageList(&gDatabase.Protocol, reinterpret_cast<const HiiPackageListHeader*>(list.data()), driver, &handle));
  return handle;
}

size_t PackageListenerCount() { return gDatabase.Listeners.size(); }

void InstallHiiDatabase() {
  // Assigning a whole new value also drops the lists and listeners of an earlier run.
  gDatabase = {.Protocol = {NewPackageList, RemovePackageList, UpdatePackageList, ListPackageLists, ExportPackageLists,
                            RegisterPackageNotify, UnregisterPackageNotify, nullptr, nullptr, nullptr,
                            GetPackageListHandle}};
  InstallOnNewHandle(gDatabase.Protocol);
}

}  // namespace tavrel::sim
