#pragma once

#include <list>

#include "sim/hii/string_package.h"
#include "uefi/hii_database.h"

namespace tavrel::sim {

struct PackageList {
  HiiHandle Id;
  Guid Name;
  Handle Driver;
  std::vector<StringPackage> Strings;
  // Those of every other type, each with its header.
  std::vector<Bytes> Packages;
};

// In the order of their registration.
const std::list<PackageList>& PackageLists();
// Null for a handle that is not registered.
PackageList* FindPackageList(HiiHandle handle);

uefi::HiiPackageType TypeOfPackage(ByteSpan package);

// For tests: the binary forms, with their headers and the end package.
Bytes MakePackage(uefi::HiiPackageType type, ByteSpan contents);
Bytes MakePackageList(const Guid& name, const std::vector<Bytes>& packages);
// Registers them through the protocol, as a driver would.
Result<HiiHandle> AddPackageList(const Guid& name, const std::vector<Bytes>& packages, Handle driver = nullptr);

size_t PackageListenerCount();

void InstallHiiDatabase();

}  // namespace tavrel::sim
