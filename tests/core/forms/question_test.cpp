#include "core/forms/options.h"
#include "core/hii/strings.h"
#include "core/variables/values.h"
#include "resources/string_ids.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;

TEST(Question, LimitsAndWidths) {
  const struct {
    const char* Name;
    Ifr Question;
    uint64_t Minimum, Maximum;
    size_t ValueWidth, StorageWidth;
  } cases[] = {
      {"byte", Numeric({}, 1, 3, 200), 3, 200, 1, 1},
      {"dword", Numeric({}, 4, 70000, 80000), 70000, 80000, 4, 4},
      {"qword", Numeric({}, 8, 1, UINT64_MAX), 1, UINT64_MAX, 8, 8},
      {"number cut short", Numeric({}, 2, 5, 9).CutTo(sizeof(ifr::Numeric) + 3), 5, 0, 2, 2},
      {"string", StringField({}, 2, 20), 2, 20, 40, 40},
      {"password", Password({}, 3, 300), 3, 300, 600, 600},
      {"time", Time({}), 0, 0, 3, 3},
      {"ordered list", OrderedList({}, 5, Option(1, 1, 2)), 0, 0, 0, 10},
      {"link", Ref(1), 0, 0, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    const Opcode question = row.Question.First();
    EXPECT_EQ(GetQuestionMinimum(question), row.Minimum);
    EXPECT_EQ(GetQuestionMaximum(question), row.Maximum);
    EXPECT_EQ(GetQuestionValueWidth(question), row.ValueWidth);
    EXPECT_EQ(GetQuestionStorageWidth(question), row.StorageWidth);
  }
}

TEST(Question, SuppressIfCompareValue) {
  const std::tuple<const char*, Ifr, int> cases[] = {
      {"plain", SuppressIf({EqIdVal(1, 11), Action({})}), 11},
      {"the inner one counts", SuppressIf({EqIdVal(1, 3), SuppressIf({EqIdVal(1, 4), Action({})})}), 4},
      {"no comparison", SuppressIf({True(), Action({})}), -1},
      {"template marker", SuppressIf({EqIdVal(1, 0xFFFF), Action({})}), -1},
      {"not a suppression", GrayOutIf({EqIdVal(1, 11), Action({})}), -1},
      {"outside it", {SuppressIf(EqIdVal(1, 11)), Action({})}, -1},
  };
  for (const auto& [name, run, expected] : cases) {
    Opcode action = run.First();
    while (!action.Is(ifr::Op::Action)) action = action.Next();
    EXPECT_EQ(GetSuppressIfCompareValue(run.First(), action), expected) << name;
  }
}

using Options = FormsTest;

TEST_F(Options, SuppressedOnesComeAndGoWithTheirCondition) {
  Publish(OneForm({
              Checkbox({.Id = 1}),
              OneOf({.Id = 2, .Offset = 2},
                    {Option(10, 0x1234, 2), SuppressIf({EqIdVal(1, 1), Option(11, 1, 2)}), Option(12, 2, 2)}, 2),
              OrderedList({.Id = 3, .Offset = 4}, 2, {SuppressIf({EqIdVal(1, 1), Option(1, 1, 1)}), Option(2, 2, 4)}),
          }))
      .Stores["Data"] = Bytes(64);
  Must(LoadSetupBrowserData());
  const auto& controls = gPageList[1].Controls;
  using Row = QuestionOption;

  const OptionList checkbox = Must(GetQuestionOptionList(controls[0]));
  EXPECT_EQ(checkbox.Strings, gHiiHandle);
  EXPECT_THAT(std::span{checkbox.Options}, ElementsAre(Row{Str::Disabled, 0}, Row{Str::Enabled, 1}));
  EXPECT_THAT(Column(Must(GetQuestionOptionList(controls[1])).Options, &Row::Value), ElementsAre(0x1234, 1, 2));
  EXPECT_EQ(GetOrderedListElementInfo(controls[2]).Size, 1);

  Must(SetControlNumber(controls[0].Variable, 0, 1, 1));
  EXPECT_THAT(Column(Must(GetQuestionOptionList(controls[1])).Options, &Row::Text), ElementsAre(10, 12));
  EXPECT_EQ(GetOrderedListElementInfo(controls[2]).Size, 4);
}

}  // namespace
}  // namespace tavrel
