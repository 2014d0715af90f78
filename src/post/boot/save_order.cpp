// Storing the order lists that the user has edited in setup.
#include "base/protocol.h"
#include "core/variables/order_lists.h"
#include "post/boot/option_order.h"
#include "protocols/post_signals.h"

namespace tavrel {
namespace {

// Only the attributes change; the rest of the variable stays as its maker wrote it.
Status StoreActive(OptionKind kind, BootOptionRecord& option, bool active) {
  const OptionVariable variable{kind, option.Number};
  auto stored = variable.Read();
  if (stored.Error() == Status::OutOfResources) return stored.Error();
  // One that can no longer be read is left as it is. It must not keep the user from saving anything else.
  const auto before = stored ? ReadAt<uint32_t>(*stored) : Result<uint32_t>{stored.Error()};
  if (!before) return Status::Success;
  auto attributes = option.Attributes;
  attributes.Set(uefi::LoadOptionAttribute::Active, active);
  TRY(WriteAt(*stored, 0, attributes));
  // An unchanged option is not written again, which would only wear the flash.
  if (ReadAt<uint32_t>(*stored).ValueOr(*before) != *before)
    TRY(SetVariable(variable.Identity(), uefi::VariableAttribute::Persistent, *stored));
  option.Attributes = attributes;
  return Status::Success;
}

// Writes the options' attributes, and gives the order with the disabled options in its disabled positions.
Result<OptionOrder> StoreActiveOptions(ByteSpan cachedOrder, OptionKind kind, List<BootOptionRecord>& options,
                                       uint16_t unused) {
  auto order = TRY(ParseOptionOrder(cachedOrder));
  order.Truncate(options.size());
  for (BootOptionRecord& option : options) {
    if (option.IsHidden()) continue;
    const bool active = std::ranges::count(order, option.Number) != 0;
    TRY(StoreActive(kind, option, active));
    if (uint16_t* gap = std::ranges::find(order, unused); !active && gap != order.end()) *gap = option.Number;
  }
  order.RemoveIf([&](uint16_t number) { return number == unused; });
  return order;
}

}  // namespace

Status SaveBootOrder(ByteSpan cachedOrder) {
  if (cachedOrder.empty() || gBootOptions.empty()) return Status::Success;
  const auto order = TRY(StoreActiveOptions(cachedOrder, OptionKind::Boot, gBootOptions, gUnusedBootNumber));
  if (std::ranges::equal(order, TRY(ReadOptionOrder(BootOrderVariable)))) return Status::Success;
  SignalProtocolEvent(BootOrderChangedEventGuid);
  return WriteOptionOrder(BootOrderVariable, order);
}

Status SaveDriverOrder(ByteSpan cachedOrder) {
  if (cachedOrder.empty() || gDriverOptions.empty()) return Status::Success;
  const auto order = TRY(StoreActiveOptions(cachedOrder, OptionKind::Driver, gDriverOptions, gUnusedDriverNumber));
  if (std::ranges::equal(order, TRY(ReadOptionOrder(DriverOrderVariable)))) return Status::Success;
  return WriteOptionOrder(DriverOrderVariable, order);
}

}  // namespace tavrel
