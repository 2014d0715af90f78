#include "refboard/forms/products.h"

#include "refboard/form_ids.h"

namespace tavrel::refboard {
namespace {

#include "refboard/form_data.inc"

}  // namespace

constexpr ByteSpan PackageList = PackageListBytes;
constexpr ByteSpan StandardDefaults = StandardDefaultsBytes;
constexpr ByteSpan ManufacturingDefaults = ManufacturingDefaultsBytes;
constexpr std::span<const ServedStore> ServedStores = ServedStoreRows;

}  // namespace tavrel::refboard
