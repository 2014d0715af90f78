#include "core/variables/cache.h"
#include "core/variables/order_lists.h"
#include "core/variables/values.h"
#include "post/boot/boot_targets.h"
#include "post/boot/option_order.h"
#include "tests/support/boot_test.h"

namespace tavrel {
namespace {

constexpr uint16_t Unused = 0xFFFF;

class BootOptions : public BootTest {
 protected:
  void Load() {
    Must(StartDriver());
    Must(LoadBootOptions());
    ReleaseVariableCaches();
    Must(LoadVariableCache());
  }

  static std::string Names(LegacyGroups groups, ListOrder order) {
    std::string names;
    for (size_t index = 0; FindBootListEntry(index, groups, order); ++index) {
      names += Must(Narrow(GetBootListEntryName(index, groups, order).value_or(u"-"))).View();
      names += ";";
    }
    return names;
  }
};

TEST_F(BootOptions, TheOrderGetsEveryOptionOnce) {
  AddOption(4, Hidden);
  AddOption(3, Inactive);
  AddOption(2);
  AddOption(1);
  SetOrder({3, 4, 1, 9, 1});
  Load();
  EXPECT_EQ(StoredOrder(), (Numbers{1, 2, 3, 4}));
  EXPECT_EQ(Must(GetVariable<uint16_t>(BootManagerVariable)), 4);
  EXPECT_EQ(Must(GetVariable<uint16_t>(BootNowCountVariable)), 4);
}

TEST_F(BootOptions, OnlyWellFormedGlobalVariablesCount) {
  AddOption(0xFFFF);
  AddOption(0xFFFE);
  const Bytes option = sim::VariableValue(GlobalVariable(u"BootFFFF"));
  sim::PutVariable({u"BootFFFF", BootFlowGuid}, option);
  sim::PutVariable(GlobalVariable(u"Bootffff"), option);
  sim::PutVariable(GlobalVariable(u"boot000A"), option);
  sim::PutVariable(GlobalVariable(u"Boot0001"), ByteSpan{option}.first(option.size() - 1));
  sim::PutVariable(GlobalVariable(std::u16string(200, u'x').c_str()), option);
  sim::PutVariable(GlobalVariable(u"Driver0002"), option);
  Load();
  EXPECT_EQ(StoredOrder(), (Numbers{0xFFFF, 0xFFFE, 0xA}));
  EXPECT_EQ(gBootOptions.size(), 3u);
  EXPECT_EQ(gUnusedBootNumber, 0xFFFD);
  EXPECT_EQ(sim::VariableValue(DriverOrderVariable), (Bytes{2, 0}));
  EXPECT_EQ(Must(GetVariable<uint16_t>(DriverManagerVariable)), 1);
}

TEST_F(BootOptions, ShortOfMemoryTheOrderLosesNothing) {
  for (const uint16_t number : {1, 2, 3}) AddOption(number);
  SetOrder({3, 1, 2});
  Must(StartDriver());
  ForEachFailingAllocation([] {
    LoadBootOptions();
    EXPECT_EQ(sim::VariableValue(BootOrderVariable), (Bytes{3, 0, 1, 0, 2, 0}));
  });
}

TEST_F(BootOptions, OnePositionIsEditedAtATime) {
  for (const uint16_t number : {3, 5, 7, 8}) AddOption(number);
  AddOption(9, Hidden);
  Load();
  const struct {
    const char* What;
    Numbers Before;
    size_t Position;
    uint16_t Number;
    Numbers After;
  } cases[] = {
      {"the same", {3, 5, 7}, 1, 5, {3, 5, 7}},
      {"swap", {3, 5, 7}, 0, 7, {7, 5, 3}},
      {"replace by a disabled one", {3, 5, Unused}, 0, 7, {7, 5, Unused}},
      {"enable a listed one", {3, 5, 7, Unused, Unused}, 3, 5, {3, 7, 5, Unused, Unused}},
      {"enable another", {3, Unused, Unused}, 2, 8, {3, 8, Unused}},
      {"enable a hidden one", {3, Unused, 9}, 1, 9, {3, Unused, 9}},
      {"disable", {3, 5, 7, 9}, 0, Unused, {5, 7, Unused, 9}},
      {"disable a hidden one", {3, 9}, 1, Unused, {3, 9}},
  };
  for (const auto& row : cases) {
    const Buffer after = Must(SetBootOrderPosition(BytesOfAll(row.Before), row.Position, row.Number));
    EXPECT_EQ(ToBytes(after), ToBytes(BytesOfAll(row.After))) << row.What;
  }
  EXPECT_EQ(SetBootOrderPosition(Bytes{3, 0, 5}, 1, 3).Error(), Status::InvalidParameter);
}

// The options that the user disabled fill the disabled positions, in the order of their records.
TEST_F(BootOptions, ASavedOrderKeepsTheDisabledOptionsBehindTheEnabledOnes) {
  for (const uint16_t number : {1, 2, 3, 4}) AddOption(number);
  AddOption(5, Hidden);
  Load();
  // One that has broken since it was read is left as it is.
  const VariableName broken = GlobalVariable(u"Boot0004");
  sim::PutVariable(broken, Bytes{1, 0});
  Must(SaveBootOrder(BytesOfAll(Numbers{3, gUnusedBootNumber, 1, gUnusedBootNumber, 5})));
  EXPECT_EQ(StoredOrder(), (Numbers{3, 2, 1, 4, 5}));
  EXPECT_EQ(sim::VariableValue(broken), (Bytes{1, 0}));
  for (const auto& [number, active] : {std::pair{1, true}, {2, false}, {3, true}, {5, true}}) {
    const Bytes stored = sim::VariableValue(OptionVariable{OptionKind::Boot, uint16_t(number)}.Identity());
    EXPECT_EQ((stored.at(0) & std::to_underlying(uefi::LoadOptionAttribute::Active)) != 0, active) << number;
  }
}

TEST_F(BootOptions, AreListedByRecordOrByTheOrderBeingEdited) {
  AddOption(1, Inactive);
  AddOption(2, Hidden);
  AddOption(3);
  AddOption(4);
  SetOrder({4, 3});
  Load();
  EXPECT_EQ(Names(LegacyGroups::Whole, ListOrder::ByRecord), "Option 1;-;Option 3;Option 4;");
  EXPECT_EQ(Names(LegacyGroups::Whole, ListOrder::ByBootOrder), "Option 4;Option 3;Option 1;-;");
  EXPECT_TRUE(IsBootListEntryDisabled(2, ListOrder::ByBootOrder));
  EXPECT_FALSE(IsBootListEntryDisabled(3, ListOrder::ByRecord));
  Must(SetControlNumber(FixedVariable::BootOrder, 0, sizeof(uint16_t), Unused));
  EXPECT_TRUE(IsBootListEntryDisabled(3, ListOrder::ByRecord));

  EXPECT_EQ(BootListEntry(2, LegacyGroups::Expanded), Status::Aborted);
  EXPECT_EQ(started_, Numbers{3});
  EXPECT_EQ(BootListEntry(4, LegacyGroups::Expanded), Status::OutOfResources);
  EXPECT_EQ(BootListEntry(4, LegacyGroups::Whole), Status::NotFound);
}

TEST_F(BootOptions, TheBoardAddsOneForEachNewDiskAndLeavesItAlone) {
  setup_.Scenario.clear();
  AddOption(0);
  sim::FileSystemOf(partition_)->Put(u"\\EFI\\linux\\vmlinuz.efi", sim::MakeOperatingSystem());
  Boot([&] {
    EXPECT_EQ(RunPost(), sim::State::Booted);
    EXPECT_TRUE(Must(StringFromBytes(sim::StartedImages().back().LoadOptions)).View().starts_with(u"initrd="));
  });
  EXPECT_EQ(StoredOrder(), (Numbers{1, 0}));
  SetOrder({0, 1});
  EXPECT_EQ(RunPost(), sim::State::Booted);
  EXPECT_EQ(StoredOrder(), (Numbers{0, 1}));
}

}  // namespace
}  // namespace tavrel
