// The input: an edit (an offset and a device), the size of DisabledDevs, that variable, and LegacyDevOrder.
#include "core/variables/legacy_order.h"

#include "core/variables/cache.h"
#include "core/variables/order_lists.h"
#include "post/legacy/groups.h"
#include "post/legacy/priorities.h"
#include "sim/handles.h"
#include "sim/services.h"
#include "tests/support/fake_legacy_bios.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

// Two options share type 2, so the groups are also built for a type that occurs twice.
constexpr uint16_t GroupTypes[] = {2, 2, 3};
constexpr uint8_t DeviceCount = 6;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// Runs once, to initialize a static that needs a value, hence the result. The first device in the
// table has no handle.
bool StartMachine() {
  sim::StartServices();
  static FakeLegacyBios bios;
  for (uint8_t index = 0; index < DeviceCount; ++index) {
    bios.Table.push_back({.DeviceHandle = index == 0 ? nullptr : sim::AddDevice(sim::DevicePath::Pci(index, 0))});
  }
  return true;
}

// Plays one boot: three options numbered 0 to 2 are made anew and the groups are built for them.
// LegacyDevOrder has to be stored before this call.
Result<OptionOrder> LoadAndBuild() {
  gBootOptions.Clear();
  OptionOrder order;
  for (const uint16_t type : GroupTypes) {
    const auto number = static_cast<uint16_t>(order.size());
    Must(gBootOptions.Append(
        {{.Path = Must(DevicePath::FromNodes(BytesOf(uefi::BbsPathNode{.DeviceType = type})))}, number}));
    Must(order.Append(number));
  }
  TRY(BuildLegacyDeviceGroups(order));
  Must(WriteOptionOrder(BootOrderVariable, order));
  return order;
}

Buffer StoredOrder() { return GetVariableAlloc(LegacyDevOrderVariable).ValueOr({}); }

Status Exercise(ByteReader in) {
  const uint8_t offset = TRY(in.U8());
  const uint8_t device = TRY(in.U8());
  // The size byte is read first, then that many bytes. Input that is too short ends the run here
  // without counting as a failure.
  TRY(SetVariable(DisabledDevsVariable, uefi::VariableAttribute::NonVolatile | uefi::VariableAttribute::BootService,
                  TRY(in.Bytes(TRY(in.U8())))));
  TRY(SetVariable(LegacyDevOrderVariable, uefi::VariableAttribute::Persistent, in.Rest()));
  Must(PrepareBbsPriorities(TRY(LoadAndBuild())));

  // The next boot finds nothing to mend.
  Buffer built = StoredOrder();
  Must(LoadAndBuild());
  Check(SameBytes(built, StoredOrder()));

  std::ignore = SortLegacyDevOrderByBootOrder(in.Rest());
  // The edit below is made on the cached form, so the stored bytes are converted first.
  ConvertToCachedForm(FixedVariable::LegacyDevOrder, built);
  // A device number from 6 up, such as 9, becomes gUnusedBootNumber, so the edit also covers a
  // position without a device.
  Must(SaveLegacyDevOrder(TRY(SetLegacyDeviceOrder(built, offset, device < DeviceCount ? device : gUnusedBootNumber))));
  // An edit may change which devices are listed where, but not the size of the variable.
  Check(StoredOrder().size() == built.size());
  return Status::Success;
}

}  // namespace
}  // namespace tavrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool started = tavrel::StartMachine();
  tavrel::Exercise(tavrel::ByteReader{{data, size}});
  return 0;
}
