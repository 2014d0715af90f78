#include "base/scope.h"
#include "core/setup_data/section.h"
#include "tests/core/forms/forms_test.h"
#include "tests/support/machine_test.h"
#include "uefi/hii_package.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;

// Only the section has this type of control.
bool PagesAreStatic() {
  return std::ranges::any_of(gPageList, [](const PageRecord& page) {
    return std::ranges::count(page.Controls, ControlType::StaticCheckbox, &ControlRecord::Type) != 0;
  });
}

// All that the parser can know of a control.
auto Describe(const PageControl& control) {
  const ControlType type = control.Question ? ControlTypeOf(control.Question) : control.Type;
  const bool hasStorage = IsQuestion(control.Question) && control.Question.As<ifr::Question>().VarStoreId != 0;
  const auto conditionDistance =
      control.Condition && control.Question ? control.Question.Bytes().data() - control.Condition.Bytes().data() : 0;
  return std::tuple{control.Hii,
                    type,
                    control.Flags.Raw(),
                    control.RefreshInterval,
                    control.Page,
                    hasStorage ? control.Variable : 0,
                    control.Id,
                    control.Prompt,
                    control.Help,
                    control.Destination,
                    ToBytes(control.Question.Bytes()),
                    ToBytes(control.Condition.Bytes()),
                    conditionDistance,
                    ToBytes(control.StandardDefault),
                    ToBytes(control.ManufacturingDefault)};
}

auto DescribePages() {
  return Column(std::span{gPageList}.subspan(1), [](const PageRecord& page) {
    return std::pair{
        std::tuple{page.Hii, page.PageIdIndex, page.Form, page.Title, page.Number, page.Parent, page.Flags.Raw()},
        Column(page.Controls, Describe)};
  });
}

using BoardPages = MachineTest;

TEST_F(BoardPages, ComeFromTheSectionAndTheSameByParsing) {
  Must(StartDriver());
  Must(ParseAllFormsets());
  ASSERT_TRUE(PagesAreStatic());
  const auto stored = DescribePages();

  ++gSetupData.PackageLengths[0];
  Must(ParseAllFormsets());
  ASSERT_FALSE(PagesAreStatic());
  const auto parsed = DescribePages();

  ASSERT_EQ(parsed.size(), stored.size());
  for (size_t page = 0; page < stored.size(); ++page) {
    EXPECT_EQ(parsed[page].first, stored[page].first);
    EXPECT_THAT(parsed[page].second, testing::ElementsAreArray(stored[page].second));
  }
}

TEST_F(BoardPages, AreParsedWhenTheLivePackageIsLonger) {
  setup_.Scenario = "forms.revised = yes";
  Must(StartDriver());
  Must(LoadSetupBrowserData());

  EXPECT_FALSE(PagesAreStatic());
  EXPECT_EQ(gPageList.size(), gSetupData.Pages.size());
}

TEST_F(BoardPages, AreParsedWhenARecordDoesNotFitItsOpcode) {
  Must(StartDriver());
  const auto conditionalQuestion = []() -> uint32_t {
    for (const StaticPage& page : gSetupData.Pages) {
      for (const uint32_t offset : page.ControlOffsets) {
        const StaticControl stored = Must(gSetupData.ReadControl(offset));
        if (stored.Control.Type == ControlType::Numeric && stored.ConditionOffset != 0) return offset;
      }
    }
    return 0;
  }();
  ASSERT_NE(conditionalQuestion, 0);

  const std::tuple<const char*, size_t, uint8_t> damages[] = {
      {"question id", 12, 1}, {"type", 20, 2}, {"opcode offset", 40, 1}, {"far offset", 45, 1}, {"condition", 48, 2}};
  for (const auto& [name, position, increase] : damages) {
    uint8_t& byte = gSetupData.ControlArea[conditionalQuestion + position];
    const ScopedValue damaged{byte, static_cast<uint8_t>(byte + increase)};
    Must(ParseAllFormsets());
    EXPECT_FALSE(PagesAreStatic()) << name;
    EXPECT_EQ(gPageList.size(), gSetupData.Pages.size()) << name;
  }
}

TEST_F(BoardPages, TheTabsGetEntriesOnTheMainPage) {
  Must(StartDriver());
  Must(ParseAllFormsets());

  std::vector<FormId> lines;  // 0 for a blank one.
  for (const ControlRecord& control : gPageList[MainPage].Controls) {
    const bool active = control.Flags.Has(ControlFlag::Active);
    lines.push_back(active ? gPageList[control.Destination].Form : 0);
    if (active) EXPECT_EQ(GetQuestionPromptStringId(control.Question), gPageList[control.Destination].Title);
  }
  EXPECT_THAT(
      lines, ElementsAre(0, 0, 0x27C0, 0, 0x27C1, 0, 0x271B, 0, 0x271E, 0, 0x272A, 0, 0x27D8, 0, 0, 0x27D6, 0, 0x27DC));
}

using StaticPages = FormsTest;

TEST_F(StaticPages, AreRenumberedAroundAParsedFormset) {
  const Ifr upToDate = FormSet(FormsetB, {Form(1, {}), Form(2, {})});
  const HiiHandle b = Publish(upToDate).Hii();
  const HiiHandle a = Publish(FormSet(FormsetA, {Form(1, {}), Form(9, {}), Form(2, {})})).Hii();
  Must(gSetupData.PageIds.AppendAll({{{FormsetA}, {FormsetB}, {StoreVendor}}}));
  Must(gSetupData.PackageLengths.AppendAll(
      {{1, static_cast<uint32_t>(sizeof(uefi::HiiPackageHeader) + upToDate.Bytes.size()), 1}}));
  for (const PageHeader& page : std::initializer_list<PageHeader>{{.PageIdIndex = 1, .Form = 1},
                                                                  {.PageIdIndex = 1, .Form = 2, .Parent = 1},
                                                                  {.PageIdIndex = 2, .Form = 1, .Parent = 2},
                                                                  {.PageIdIndex = 2, .Form = 2, .Parent = 3},
                                                                  {.PageIdIndex = 3, .Form = 1, .Parent = 4}}) {
    Must(gSetupData.Pages.Append({page}));
  }
  Must(ParseAllFormsets());

  EXPECT_THAT(Column(gPageList, &PageHeader::Hii), ElementsAre(nullptr, a, a, a, b, b, nullptr));
  EXPECT_THAT(Column(gPageList, &PageHeader::Number), ElementsAre(0, 1, 2, 3, 4, 5, 6));
  EXPECT_THAT(Column(gPageList, &PageHeader::Parent), ElementsAre(0, 0, 1, 1, 3, 4, 5));
}

}  // namespace
}  // namespace tavrel
