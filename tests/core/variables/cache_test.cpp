#include "core/variables/cache.h"

#include <set>

#include "core/hii/languages.h"
#include "core/post_state.h"
#include "core/setup_run.h"
#include "core/variables/legacy_order.h"
#include "core/variables/order_lists.h"
#include "core/variables/storage.h"
#include "core/variables/values.h"
#include "post/boot/boot_options.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using testing::ElementsAre;
using Indexes = std::set<VariableIndex>;

constexpr VariableIndex Timeout = FixedVariable::Timeout;

Indexes Span(VariableIndex first, VariableIndex last, Indexes others = {}) {
  for (VariableIndex index = first; index <= last; ++index) others.insert(index);
  return others;
}

Bytes Words(const std::vector<uint16_t>& words) { return ToBytes(BytesOfAll(words)); }

class Variables : public FormsTest {
 protected:
  static void Put(VariableIndex index, const Bytes& value, uint32_t attributes = uefi::VariableAttribute::Persistent) {
    sim::PutVariable(gVariableList[index].Identity(), value, attributes);
  }
  static Bytes Stored(VariableIndex index) { return sim::VariableValue(gVariableList[index].Identity()); }
  static Bytes Cached(VariableIndex index) { return ToBytes(gVariableCache[index]); }
  static Bytes Read(VariableIndex index, size_t offset, size_t width) {
    Bytes value(width, 0xEE);
    Must(GetControlValue(index, offset, value));
    return value;
  }
};

TEST_F(Variables, EachFixedIndexHasItsWayToStorage) {
  constexpr uint8_t InVariable = 1, InDriver = 2;
  FakeFormsDriver& driver = Publish(OneForm({}));
  Must(gVariableList.Append({.Vendor = StoreVendor, .Name = {u"Parsed"}}));
  const auto nameOf = [](VariableIndex index) {
    const StringView name = FieldText(gVariableList[index].Name);
    return std::string{name.begin(), name.end()};
  };

  for (const bool efiStore : {false, true}) {
    const Indexes ownVariables = efiStore ? Span(0, 31) : Span(1, 15, Span(22, 25));
    for (VariableIndex index = 0; index <= FixedVariable::Count; ++index) {
      SCOPED_TRACE(index);
      gVariableList[index].Hii = driver.Hii();
      gVariableList[index].Size = 1;
      gVariableList[index].Flags.Set(VariableFlag::EfiStore, efiStore);
      Put(index, {InVariable});
      driver.Stores[nameOf(index)] = {InDriver};
      const bool own = ownVariables.contains(index);

      EXPECT_THAT(ToBytes(Must(ReadSetupVariable(index))), ElementsAre(own ? InVariable : InDriver));
      Must(WriteSetupVariable(index, Bytes{9}));
      EXPECT_THAT(Stored(index), ElementsAre(own ? 9 : InVariable));
      EXPECT_THAT(driver.Stores[nameOf(index)], ElementsAre(own ? InDriver : 9));
      EXPECT_THAT(Cached(index), ElementsAre(9));
    }
  }
}

TEST_F(Variables, BookkeepingDoesNotCountAsAChange) {
  Must(gVariableList.Append({}));
  Must(LoadVariableCache());
  Indexes quiet;
  for (VariableIndex index = 0; index <= FixedVariable::Count; ++index) {
    gCacheChanged = false;
    SetControlNumber(index, 0, 2, 0);
    if (!gCacheChanged) quiet.insert(index);
  }
  EXPECT_EQ(quiet, Span(9, 15, Span(17, 20, Span(24, 30, {4, 22}))));
}

TEST_F(Variables, AWriteKeepsTheAttributesAndSparesTheFlash) {
  Put(Timeout, {1, 0}, uefi::VariableAttribute::BootService);
  Must(LoadVariableCache());
  Must(WriteSetupVariable(Timeout, Bytes{2, 0}));
  EXPECT_EQ(sim::FindVariable(gVariableList[Timeout].Identity())->Attributes, uefi::VariableAttribute::BootService);

  Must(WriteSetupVariable(9, Bytes{5}));
  EXPECT_EQ(sim::FindVariable(gVariableList[9].Identity())->Attributes, uefi::VariableAttribute::Persistent);
  sim::gVariableWrites.FailFromNth(1);
  EXPECT_EQ(WriteSetupVariable(9, gVariableCache[9]), Status::Success);

  Must(SetControlNumber(9, 0, 1, 6));
  EXPECT_EQ(WriteSetupVariable(9, gVariableCache[9]), Status::DeviceError);
  EXPECT_THAT(Cached(9), ElementsAre(6));
  EXPECT_EQ(WriteSetupVariable(9, {}), Status::InvalidParameter);
  EXPECT_EQ(WriteSetupVariable(FixedVariable::Count, Bytes{1}), Status::InvalidParameter);
}

TEST_F(Variables, SomeNeverReachStorage) {
  gVariableList[9].Flags = VariableFlag::NeverWritten;
  gVariableList[10].Flags = VariableFlag::CacheOnly;
  gVariableList[10].Size = 2;
  for (const VariableIndex index : {9, 10}) Put(index, {7, 7});
  Must(LoadVariableCache());
  EXPECT_THAT(Read(9, 0, 2), ElementsAre(7, 7));
  EXPECT_THAT(Read(10, 0, 2), ElementsAre(0, 0));

  for (const VariableIndex index : {9, 10}) {
    Must(SetControlNumber(index, 1, 1, 3));
    Must(WriteSetupVariable(index, gVariableCache[index]));
    EXPECT_THAT(Stored(index), ElementsAre(7, 7));
  }
  EXPECT_THAT(ToBytes(Must(ReadSetupVariable(10))), ElementsAre(0, 3));
}

TEST_F(Variables, AnEntryReadsZerosBeyondItsEndAndGrowsWhenWritten) {
  Put(9, {1, 2, 3});
  Must(LoadVariableCache());
  EXPECT_THAT(Read(9, 1, 4), ElementsAre(2, 3, 0, 0));
  EXPECT_THAT(Read(9, 3, 2), ElementsAre(0, 0));
  Must(SetControlNumber(9, 5, 2, 0x0708));
  EXPECT_THAT(Cached(9), ElementsAre(1, 2, 3, 0, 0, 8, 7));
  EXPECT_THAT(Stored(9), ElementsAre(1, 2, 3));

  // Missing when the cache was loaded: one is still missing, the other has appeared since.
  EXPECT_EQ(GetControlNumber(10, 0, 1).Error(), Status::InvalidParameter);
  Put(11, {4, 5});
  for (const VariableIndex index : {10, 11}) Must(SetControlNumber(index, 1, 1, 6));
  EXPECT_THAT(Cached(10), ElementsAre(0, 6));
  EXPECT_THAT(Cached(11), ElementsAre(4, 6));

  EXPECT_EQ(GetControlNumber(9, 0, 0).Error(), Status::InvalidParameter);
  EXPECT_EQ(SetControlNumber(FixedVariable::Count, 0, 1, 0), Status::InvalidParameter);
}

TEST_F(Variables, OnlyAMissingOneStartsFromTheFallbackEvenShortOfMemory) {
  Put(9, {1});
  auto defaults = Must(VariableCache::WithSize(FixedVariable::Count));
  for (const VariableIndex index : {9, 10}) defaults[index] = Must(Buffer::CopyOf(Bytes{2}));
  Must(LoadVariableCache());

  ForEachFailingAllocation([&] {
    gVariableCache[9][0] = 3;
    const Status status = LoadVariableCache(&defaults);
    EXPECT_THAT(Cached(9), ElementsAre(IsError(status) ? 3 : 1));
  });
  EXPECT_THAT(Cached(10), ElementsAre(2));
}

TEST_F(Variables, TheSnapshotHoldsOnlyWhileSetupRuns) {
  Put(9, {1});
  Must(SnapshotVariables());
  Put(9, {2});
  EXPECT_THAT(ToBytes(Must(SnapshotVariables())[9]), ElementsAre(2));

  gPostStatus = PostStatus::SetupRunning;
  Put(9, {3});
  Must(LoadVariableCache());
  EXPECT_THAT(Cached(9), ElementsAre(2));
  Must(LoadVariableCache());
  EXPECT_THAT(Cached(9), ElementsAre(3));
}

TEST_F(Variables, TheLanguageIsAPositionAndIsStoredAtOnce) {
  constexpr VariableIndex Index = FixedVariable::Language;
  for (const char* code : {"en-US", "de-DE", "zh-cht"}) Must(gLanguageTable.Append({Must(AsciiString::From(code))}));
  Put(Index, ToBytes(BytesOf("de-DE")));
  Must(LoadVariableCache());
  EXPECT_THAT(Read(Index, 0, 4), ElementsAre(1, 0, 0, 0));

  SetupRun run{.RedrawPage = false};
  const ScopedValue running{gSetupRun, &run};
  Must(SetControlNumber(Index, 0, 1, 2));
  EXPECT_EQ(Stored(Index), ToBytes(BytesOf("zh-cht")));
  EXPECT_TRUE(run.RedrawPage);

  // A shorter code leaves nothing of the longer one, and a position beyond the table changes nothing.
  Must(SetControlNumber(Index, 0, 2, 0));
  EXPECT_EQ(SetControlNumber(Index, 0, 2, 3), Status::InvalidParameter);
  EXPECT_EQ(Stored(Index), ToBytes(BytesOf("en-US")));
  EXPECT_EQ(Cached(Index), Stored(Index));
  EXPECT_THAT(Read(Index, 0, 1), ElementsAre(0));
}

TEST_F(Variables, DisabledPositionsOfAnOrderHoldTheUnusedNumber) {
  using enum uefi::LoadOptionAttribute;
  gUnusedBootNumber = 8;
  gUnusedDriverNumber = 9;
  for (auto* options : {&gBootOptions, &gDriverOptions}) {
    Must(options->Append({{Active}, 1}));
    Must(options->Append({{Hidden}, 2}));
    Must(options->Append({{}, 3}));
  }
  for (const VariableIndex index : {FixedVariable::BootOrder, FixedVariable::DriverOrder}) Put(index, Words({1, 3, 2}));
  // The second group claims more than is left.
  Put(FixedVariable::LegacyDevOrder, Words({2, 0, 6, 0xFF04, 5, 3, 0, 6, 0xFF00}));
  Must(LoadVariableCache());

  EXPECT_EQ(Cached(FixedVariable::BootOrder), Words({1, 8, 2}));
  EXPECT_EQ(Cached(FixedVariable::DriverOrder), Words({1, 9, 2}));
  EXPECT_EQ(Cached(FixedVariable::LegacyDevOrder), Words({2, 0, 6, 8, 5, 3, 0, 6, 0xFF00}));

  Put(FixedVariable::BootOrder, Words({3, 2, 1}));
  RefreshCacheEntry(FixedVariable::BootOrder);
  EXPECT_EQ(Cached(FixedVariable::BootOrder), Words({8, 2, 1}));
}

TEST_F(Variables, TheDefaultLegacyOrderFollowsTheStoredGroups) {
  const Bytes disks = Words({2, 0, 6, 1, 2}), disksByDefault = Words({2, 0, 6, 2, 1});
  const Bytes discs = Words({3, 0, 4, 7}), cards = Words({6, 0, 4, 7}), tooLong = Words({3, 0, 6, 7});
  const struct {
    const char* Name;
    Bytes Stored, Default, Expected;
  } cases[] = {
      {"same groups", Joined({disks, discs}), Joined({discs, disksByDefault}), Joined({disksByDefault, discs})},
      {"another group", Joined({disks, discs}), Joined({cards, disksByDefault}), Joined({disks, discs})},
      {"a type twice", Joined({disks, Words({2, 0, 4, 7})}), Joined({disks, discs}),
       Joined({disks, Words({2, 0, 4, 7})})},
      {"another size", Joined({disks, discs}), disks, {}},
      {"a group beyond the end", Joined({disks, discs}), Joined({disks, tooLong}), {}},
      {"a group of no length", discs, Words({3, 0, 0, 7}), {}},
  };
  for (const auto& row : cases) {
    sim::PutVariable(LegacyDevOrderVariable, row.Stored);
    EXPECT_EQ(ToBytes(ReorderDefaultLegacyDevOrder(row.Default).ValueOr({})), row.Expected) << row.Name;
  }
}

}  // namespace
}  // namespace tavrel
