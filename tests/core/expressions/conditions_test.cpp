/*
 * Checks what the conditions around a control make of it (active, gray or hidden), which validity
 * check fires on a page, and which compared value is found for a control. Most tests load small
 * forms built in memory, set question values and then ask about numbered controls. The access
 * level is a global that the tests set before evaluating. The last test counts results over all
 * pages that a started driver loads.
 */
#include "core/expressions/conditions.h"

#include "core/expressions/condition_target.h"
#include "core/post_state.h"
#include "core/setup_data/section.h"
#include "core/variables/question_value.h"
#include "tests/core/forms/forms_test.h"
#include "tests/support/machine_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using enum ConditionResult;
using testing::ElementsAre;

using Conditions = FormsTest;

// Store 0 leaves the action without storage, so it serves as a bare numbered marker that
// QuestionOf can find again.
Ifr Marked(uint16_t id) { return Action({.Id = id, .Store = 0}); }

TEST_F(Conditions, NestedOnesFollowTheEdits) {
  // Questions 1 to 3 switch one condition each; 10 to 14 stand at the different levels.
  const Ifr closedBefore = SuppressIf({True(), Text(0)});
  const Ifr innermost = DisableIf({EqIdVal(3, 1), Marked(12)});
  const Ifr middle = GrayOutIf({EqIdVal(2, 1), closedBefore, Marked(11), innermost, Marked(13)});
  LoadForms({0, 0, 0},
            {Form(1, {SuppressIf({EqIdVal(1, 1), Marked(10), middle}), Marked(14)}),
             Form(2, {Checkbox({.Id = 1}), Checkbox({.Id = 2, .Offset = 1}), Checkbox({.Id = 3, .Offset = 2})})});

  // Each row holds the three switches and then the results for 10 to 14. With {0, 1, 1} the gray
  // level covers 11 to 13, but 12 also stands in the disabled level, and Hidden outweighs Gray.
  // With {1, 0, 0} the outermost level alone hides 10 to 13, while 14 stands outside it.
  const std::pair<Bytes, std::vector<ConditionResult>> cases[] = {
      {{0, 0, 0}, {Active, Active, Active, Active, Active}}, {{0, 1, 0}, {Active, Gray, Gray, Gray, Active}},
      {{0, 0, 1}, {Active, Active, Hidden, Active, Active}}, {{0, 1, 1}, {Active, Gray, Hidden, Gray, Active}},
      {{1, 1, 0}, {Hidden, Hidden, Hidden, Hidden, Active}}, {{1, 0, 0}, {Hidden, Hidden, Hidden, Hidden, Active}},
  };
  for (const auto& [switches, expected] : cases) {
    for (const QuestionId id : {1, 2, 3}) Must(SetQuestionNumber(QuestionOf(id), switches[id - 1]));
    const auto results =
        Column(std::array{10, 11, 12, 13, 14}, [](int id) { return EvaluateControlCondition(QuestionOf(id)); });
    EXPECT_EQ(results, expected) << testing::PrintToString(switches);
  }
}

TEST_F(Conditions, AroundAFormFailingAndVeryDeep) {
  Ifr deep = Marked(3);
  // The last pass adds the outermost level, the only true one of the 200. Question 3 is gray only
  // if the level farthest from it still counts.
  for (int level = 0; level < 200; ++level) deep = GrayOutIf({level == 199 ? True() : False(), deep});
  // 1 divided by 0 gives no value. A condition without a value must leave question 1 active, not
  // hidden.
  const Ifr failing{Number(1), Number(0), Op(ifr::Op::Divide)};
  // The second gray-out stands around the form instead of inside it, and still has to reach
  // question 2.
  LoadForms({0}, {Form(1, {SuppressIf({failing, Marked(1)}), deep}),
                  GrayOutIf({True(), Form(2, SuppressIf({False(), Marked(2)}))})});

  EXPECT_EQ(EvaluateControlCondition(QuestionOf(1)), Active);
  EXPECT_EQ(EvaluateControlCondition(QuestionOf(2)), Gray);
  EXPECT_EQ(EvaluateControlCondition(QuestionOf(3)), Gray);
}

TEST_F(Conditions, ARecordWithoutAnOpcodeDoesNotTakeALaterCheckForItsOwn) {
  // The record says where its conditions start but carries no opcode. The check behind them is
  // true, so taking it for the record's own would show in the result.
  const Ifr forms{SuppressIf({False(), Text(0)}), Numeric({}).With(InconsistentIf(0, True()))};
  EXPECT_EQ(EvaluateControlCondition({.Condition = forms.First()}), Active);
}

TEST_F(Conditions, TheFirstCheckThatFiresIsFound) {
  // Operands come first and the operator last, so this reads as "value greater than limit".
  const auto above = [](uint64_t limit) { return Ifr{Op(ifr::Op::This), Number(limit), Op(ifr::Op::GreaterThan)}; };
  const Ifr tooShort{Op(ifr::Op::This), Op(ifr::Op::Length), Number(2), Op(ifr::Op::LessThan)};
  LoadForms(
      Bytes(8),
      {Form(1, {Numeric({.Id = 1}).With({InconsistentIf(20, above(9)), InconsistentIf(21, above(5))}),
                StringField({.Id = 2, .Offset = 2}, 0, 3).With(InconsistentIf(22, tooShort))}),
       Form(2, Numeric({.Id = 3, .Offset = 1}).With(NoSubmitIf(23, Op(ifr::Op::EqIdId, uint16_t{1}, uint16_t{3}))))});
  // A check is recognized by the string id of its message, with 0 for none found.
  const auto errorOf = [](const ControlRecord* check) -> StringId {
    return check != nullptr ? check->Condition.As<ifr::Check>().Error : 0;
  };

  // Byte 0 is question 1, byte 1 is question 3 and the text of question 2 starts at byte 2. The
  // value 6 exceeds 5 but not 9 and gives 21, while 10 exceeds both and gives 20, the check that
  // comes first. A text of one character fails with 22, but the empty one in the first row passes
  // although it is shorter than 2. The last column is 23 where bytes 0 and 1 are equal.
  const std::tuple<Bytes, StringId, StringId> cases[] = {
      {{1, 0, 0, 0, 0, 0}, 0, 0},    {{6, 0, 0, 0, 0, 0}, 21, 0},     {{10, 10, 0, 0, 0, 0}, 20, 23},
      {{1, 0, 'a', 0, 0, 0}, 22, 0}, {{1, 1, 'a', 0, 'b', 0}, 0, 23},
  };
  for (const auto& [values, inconsistency, noSubmit] : cases) {
    SCOPED_TRACE(testing::PrintToString(values));
    Must(SetCachedBytes(DataIndex(), 0, values));
    EXPECT_EQ(errorOf(FindInconsistency(1)), inconsistency);
    // Page 2 has just a no-submit check, which must not be reported as an inconsistency even in
    // the rows where it fires.
    EXPECT_EQ(errorOf(FindInconsistency(2)), 0);
    // The search goes by package list, so the handle taken from page 1 also finds the check on
    // page 2.
    EXPECT_EQ(errorOf(FindNoSubmit(gPageList[1].Hii)), noSubmit);
  }
}

TEST_F(Conditions, AnAccessSettingAloneDecides) {
  LoadForms({0}, Form(1, SuppressIf({True(), Marked(1)})));
  ControlRecord control = QuestionOf(1);
  const auto resultsFor = [&](AccessLevel level) {
    gSystemAccessLevel = level;
    return Column(std::array{UserAccess::ByConditions, UserAccess::Allowed, UserAccess::Gray, UserAccess::Hidden},
                  [&](UserAccess access) {
                    control.Access = access;
                    return EvaluateControlCondition(control);
                  });
  };
  // The control stands in a condition that is true, so ByConditions hides it at both levels. The
  // other settings replace that result, and for an administrator even Gray and Hidden come out as
  // Active.
  EXPECT_THAT(resultsFor(AccessLevel::User), ElementsAre(Hidden, Active, Gray, Hidden));
  EXPECT_THAT(resultsFor(AccessLevel::Administrator), ElementsAre(Hidden, Active, Active, Active));
}

TEST_F(Conditions, OnAListedVariableCarryACode) {
  Must(gSetupData.GuidList.Append({.Vendor = FormsetB}));
  const Ifr inList = Op(ifr::Op::EqIdList, uint16_t{2}, uint16_t{2}, uint16_t{8}, uint16_t{9});
  // Question 2 is stored under the vendor that was just added to the list, question 1 is not.
  LoadForms({0}, {VarStore(2, FormsetB, "Codes", 2),
                  Form(1, {SuppressIf({Op(ifr::Op::Not), EqIdVal(2, 5), Marked(10)}), GrayOutIf({inList, Marked(11)}),
                           SuppressIf({EqIdVal(1, 6), Marked(12), SuppressIf({EqIdVal(2, 7), Marked(13)})}),
                           DisableIf({EqIdVal(2, 5), Marked(14)}), Marked(15)}),
                  Form(2, {Numeric({.Id = 1}), Numeric({.Id = 2, .Store = 2}, 2)})});

  const auto codeOf = [](int id) {
    const auto target = FindConditionTarget(QuestionOf(id));
    return target ? target->Value : -1;
  };
  // 10 is shown only while question 2 is 5, which gives 5, and 11 gets 8, the first value of its
  // list. The condition of 12 compares question 1, so there is no code; 13 stands in the same
  // scope but gets 7 from the inner one. 14 is in a disable-if and 15 in no condition, and neither
  // has a code.
  EXPECT_THAT(Column(std::array{10, 11, 12, 13, 14, 15}, codeOf), ElementsAre(5, 8, -1, 7, -1, -1));
}

using BoardConditions = MachineTest;

TEST_F(BoardConditions, AUserFindsSomeQuestionsGrayAndOthersGone) {
  Must(StartDriver());
  Must(LoadSetupBrowserData());
  const auto countAs = [](AccessLevel level, ConditionResult result) {
    gSystemAccessLevel = level;
    size_t count = 0;
    for (const PageRecord& page : gPageList)
      count += std::ranges::count(page.Controls, result, EvaluateControlCondition);
    return count;
  };
  // The exact counts depend on the loaded forms, so just the direction is compared.
  EXPECT_GT(countAs(AccessLevel::User, Gray), countAs(AccessLevel::Administrator, Gray));
  EXPECT_GT(countAs(AccessLevel::User, Hidden), countAs(AccessLevel::Administrator, Hidden));
}

}  // namespace
}  // namespace tavrel
