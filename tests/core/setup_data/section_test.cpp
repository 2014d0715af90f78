#include "core/setup_data/section.h"

#include "tests/support/support.h"

namespace tavrel {
namespace {

using testing::ElementsAre;

constexpr Guid Formset = "AAAAAAAA-1111-4222-8333-444455556666"_guid;

// Where the parts of the sample begin.
constexpr uint32_t PageList = 68, Page = 76, Variables = 112, Lengths = 248, GuidList = 256, PageIds = 368,
                   Controls = 396;

// One record of each kind, laid out by byte position as a board's build would do it.
class Section : public PoolTest {
 protected:
  Section() {
    Put(20, Formset);
    Put(44, PageList, Controls, Variables, Lengths, GuidList, PageIds);

    Put(PageList, 1u, Page);
    Put(Page + 8, std::array<uint16_t, 6>{0, 0x2710, 0, 31, 0, 2}, 0x14u, 0u, 1u, 8u);

    Put(Variables, 1u, 8u, Formset, u"Setup");
    Put(Variables + 8 + 96, 3u, 0xF017u, 0x1002u, 0u, uint64_t{0x1234}, uint16_t{288});

    Put(Lengths, 777u);
    Put(GuidList, 1u, 8u, Formset, u"Shell");
    Put(GuidList + 8 + 96, 4u, 14u);
    Put(PageIds, 1u, 8u, Formset, uint16_t{1}, uint16_t{2});

    constexpr uint32_t Control = Controls + 8;
    Put(Control + 8, 5u, std::array<uint16_t, 8>{41, 42, 1, 43, 11, 0, 44, 0}, 0x1'0A25u, uint16_t{45});
    Put(Control + 40, uint64_t{100}, int64_t{-8}, std::array<uint16_t, 4>{2, 2, 46, 0});
    Put(Control + 64, std::array<uint8_t, 8>{1, 2, 3, 4, 0x20, 0, 5, 6});
  }

  void Put(size_t position, const auto&... fields) {
    const Bytes joined = Joined({BytesOf(fields)...});
    bytes_.resize(std::max(bytes_.size(), position + joined.size()));
    std::ranges::copy(joined, bytes_.begin() + position);
  }

  Bytes bytes_;
};

TEST_F(Section, GivesItsRecords) {
  const SetupData data = Must(ParseSetupData(bytes_));
  EXPECT_EQ(data.BuiltInFormset, Formset);
  EXPECT_THAT(std::span{data.PackageLengths}, ElementsAre(777));
  EXPECT_EQ(data.PageIds[0], (PageIdRecord{Formset, 1, 2}));
  EXPECT_EQ(data.GuidList[0].Kind, GuidListKind::DriverFormsets);
  EXPECT_TRUE(data.GuidList[0].Flags.Has(GuidListFlag::LaunchDiskFile));

  const StaticPage& page = data.Pages[0];
  EXPECT_THAT((std::array{page.Form, page.Title, page.Parent}), ElementsAre(0x2710, 31, 2));
  EXPECT_EQ(page.Flags.Raw(), 0x14u);

  const VariableRecord& variable = data.Variables[0];
  EXPECT_EQ(FieldText(variable.Name), u"Setup");
  EXPECT_EQ(std::tuple(variable.Attributes, variable.VarStoreId, variable.Flags.Raw(), variable.Size),
            std::tuple(3u, 0xF017u, 0x1002u, 288));
  EXPECT_EQ(variable.Hii, nullptr);

  const auto [control, question, condition] = Must(data.ReadControl(page.ControlOffsets[0]));
  EXPECT_THAT((std::array{control.Id, control.DevicePath, control.TargetQuestion, control.Destination, control.Help,
                          control.Prompt}),
              ElementsAre(41, 42, 43, 44, 45, 46));
  EXPECT_EQ(std::tuple(control.Variable, control.Type, control.Flags.Raw(), control.Access, control.RefreshInterval),
            std::tuple(5u, ControlType::Numeric, 0x1'0021u, UserAccess::Gray, 10));
  EXPECT_EQ(question + condition, 92u);
  EXPECT_THAT(ToBytes(control.ManufacturingDefault), ElementsAre(1, 2));
  EXPECT_THAT(ToBytes(control.StandardDefault), ElementsAre(3, 4));
  EXPECT_EQ(control.StoreDefaults[0].DefaultId, 0x20);
  EXPECT_THAT(ToBytes(control.StoreDefaults[0].Value), ElementsAre(5, 6));
}

TEST_F(Section, ThatIsCutOrPointsOutsideItselfIsRefused) {
  const auto isRefused = [](ByteSpan bytes) {
    const auto data = ParseSetupData(bytes);
    return !data || !data->ReadControl(data->Pages[0].ControlOffsets[0]);
  };
  for (size_t size = 0; size < bytes_.size(); ++size) EXPECT_TRUE(isRefused(ByteSpan{bytes_}.first(size))) << size;

  // The header's offsets, each list's count and first offset, and the page's identity and controls.
  const Bytes sound = bytes_;
  for (const uint32_t position : {44u, 48u, 52u, 56u, 60u, 64u, PageList, PageList + 4, Variables, Variables + 4,
                                  GuidList, GuidList + 4, PageIds, PageIds + 4, Page + 8, Page + 28, Page + 32}) {
    bytes_ = sound;
    Put(position, UINT32_MAX);
    EXPECT_TRUE(isRefused(bytes_)) << position;
  }
}

}  // namespace
}  // namespace tavrel
