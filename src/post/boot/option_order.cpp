#include "post/boot/option_order.h"

#include "core/variables/cache.h"
#include "core/variables/legacy_order.h"
#include "core/variables/order_lists.h"
#include "post/legacy/groups.h"

namespace tavrel {
namespace {

bool gBootManagerRequested;

bool IsHidden(OptionRecords options, uint16_t number) {
  const BootOptionRecord* option = FindOption(options, number);
  return option != nullptr && option->IsHidden();
}

bool IsDisabled(const BootOptionRecord* option) {
  return option != nullptr && !option->IsActive() && !option->IsHidden();
}

// The hidden options keep their order too, or they would change places, and wear the flash, at every boot.
void MoveHiddenOptionsLast(OptionOrder& order, OptionRecords options) {
  uint16_t* firstHidden = order.begin();
  for (uint16_t& number : order) {
    if (!IsHidden(options, number)) std::rotate(firstHidden++, &number, &number + 1);
  }
}

Status NormalizeBootVariable() {
  auto order = TRY(NormalizeOrder(TRY(ReadOptionOrder(BootOrderVariable)), gBootOptions));
  // Whatever is wrong with the legacy devices, the other options can boot.
  BuildLegacyDeviceGroups(order);
  return WriteOptionOrder(BootOrderVariable, order);
}

Status NormalizeDriverVariable() {
  return WriteOptionOrder(DriverOrderVariable,
                          TRY(NormalizeOrder(TRY(ReadOptionOrder(DriverOrderVariable)), gDriverOptions)));
}

void PublishCount(const VariableName& variable, OptionRecords options) {
  SetVariable(variable, uefi::VariableAttribute::BootService, BytesOf(static_cast<uint16_t>(options.size())));
}

void SwapInto(OptionOrder& order, size_t position, uint16_t number) {
  if (uint16_t* before = std::ranges::find(order, number); before != order.end()) *before = order[position];
  order[position] = number;
}

// The enabled options have no gaps between them, so the option becomes the last of them.
void Enable(OptionOrder& order, uint16_t number, uint16_t unused) {
  uint16_t* listed = std::ranges::find(order, number);
  if (listed == order.end()) {
    *std::ranges::find(order, unused) = number;
  } else if (uint16_t* gap = std::find(listed, order.end(), unused); gap != order.end()) {
    std::rotate(listed, listed + 1, gap);
  }
}

// The options behind it move up, except for the hidden ones, which cannot be disabled either.
void Disable(OptionOrder& order, size_t position, uint16_t unused, OptionRecords options) {
  if (IsHidden(options, order[position])) return;
  order[position] = unused;
  for (size_t next = position + 1; next < order.size(); ++next) {
    if (!IsHidden(options, order[next])) std::swap(order[std::exchange(position, next)], order[next]);
  }
}

Result<Buffer> SetOrderPosition(ByteSpan cachedOrder, size_t position, uint16_t number, uint16_t unused,
                                OptionRecords options) {
  auto order = TRY(ParseOptionOrder(cachedOrder));
  if (position >= order.size()) return Status::InvalidParameter;
  if (order[position] == number) return Buffer::CopyOf(cachedOrder);
  if (number == unused) {
    Disable(order, position, unused, options);
  } else if (order[position] == unused) {
    Enable(order, number, unused);
  } else {
    SwapInto(order, position, number);
  }
  return Buffer::CopyOf(BytesOfAll(order));
}

}  // namespace

Result<OptionOrder> NormalizeOrder(std::span<const uint16_t> order, OptionRecords options) {
  OptionOrder normal;
  const auto add = [&normal](uint16_t number) {
    return std::ranges::count(normal, number) == 0 ? normal.Append(number) : Status::Success;
  };
  for (const uint16_t number : order) {
    const BootOptionRecord* option = FindOption(options, number);
    if (option != nullptr && option->IsActive()) TRY(add(number));
  }
  for (const BootOptionRecord& option : options) {
    if (option.IsActive()) TRY(add(option.Number));
  }
  for (const BootOptionRecord& option : options) TRY(add(option.Number));
  MoveHiddenOptionsLast(normal, options);
  return normal;
}

Status NormalizeBootOrder() {
  const Status status = NormalizeBootVariable();
  RefreshCacheEntry(FixedVariable::BootOrder);
  RefreshCacheEntry(FixedVariable::LegacyDevOrder);
  if (!gBootManagerRequested) PublishCount(BootManagerVariable, gBootOptions);
  PublishCount(BootNowCountVariable, gBootOptions);
  return status;
}

void RequestBootManager() {
  gBootManagerRequested = true;
  SetVariable(BootManagerVariable, uefi::VariableAttribute::BootService, BytesOf(BootManagerRequest));
}

Status NormalizeDriverOrder() {
  const Status status = NormalizeDriverVariable();
  RefreshCacheEntry(FixedVariable::DriverOrder);
  PublishCount(DriverManagerVariable, gDriverOptions);
  return status;
}

bool IsBootOptionDisabled(uint16_t number) { return IsDisabled(FindBootOption(number)); }

bool IsDriverOptionDisabled(uint16_t number) { return IsDisabled(FindDriverOption(number)); }

Result<Buffer> SetBootOrderPosition(ByteSpan cachedOrder, size_t position, uint16_t number) {
  return SetOrderPosition(cachedOrder, position, number, gUnusedBootNumber, gBootOptions);
}

Result<Buffer> SetDriverOrderPosition(ByteSpan cachedOrder, size_t position, uint16_t number) {
  return SetOrderPosition(cachedOrder, position, number, gUnusedDriverNumber, gDriverOptions);
}

Result<Buffer> SetLegacyDeviceOrder(ByteSpan cachedOrder, size_t offset, uint16_t device) {
  const LegacyGroup group = TRY(FindLegacyGroupAt(cachedOrder, offset));
  const size_t position = (offset - group.EntryOffset(0)) / sizeof(device);
  const Buffer entries = TRY(SetOrderPosition(group.EntryBytes(), position, device, gUnusedBootNumber, {}));
  Buffer order = TRY(Buffer::CopyOf(cachedOrder));
  CopyBytes(std::span{order}.subspan(group.EntryOffset(0)), entries);
  return order;
}

}  // namespace tavrel
