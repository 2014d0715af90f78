#include "core/browser/callbacks.h"

#include "base/event.h"
#include "core/browser/all_values.h"
#include "core/browser/refresh.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "core/setup_run.h"
#include "core/variables/config_routing.h"
#include "core/variables/driver_call.h"
#include "core/variables/question_value.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using enum uefi::BrowserAction;
using Call = FakeFormsDriver::Call;
using Request = uefi::BrowserActionRequest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Callbacks = FormsTest;

Question Watched(uint16_t id, uint16_t offset = 0) { return {.Id = id, .Offset = offset, .Flags = Callback}; }

uint8_t& FirstByte(const Call& call) { return *static_cast<uint8_t*>(call.Value); }
StringId& TextId(const Call& call) { return *static_cast<StringId*>(call.Value); }

TEST_F(Callbacks, TheDriverHearsChangingBeforeTheCacheChangesAndThenChanged) {
  auto& driver = LoadForms({1, 1}, Form(1, {Numeric(Watched(7)), Numeric({.Id = 8, .Offset = 1})}));
  std::vector<std::pair<int, int>> offeredAndCached;
  driver.OnCallback = [&](const Call& call) {
    offeredAndCached.emplace_back(FirstByte(call), WorkingData()[0]);
    return call.Action == Changing ? Status::Success : Status::Unsupported;
  };
  Must(ChangeQuestionValue(QuestionOf(7), Bytes{2}));
  Must(ChangeQuestionValue(QuestionOf(8), Bytes{3}));

  EXPECT_THAT(driver.Calls, ElementsAre(Pair(Changing, 7), Pair(Changed, 7)));
  EXPECT_THAT(offeredAndCached, ElementsAre(Pair(2, 1), Pair(2, 2)));
  EXPECT_THAT(WorkingData(), ElementsAre(2, 3));
  EXPECT_THAT(driver.Stores["Data"], ElementsAre(1, 1));
}

TEST_F(Callbacks, ARefusalKeepsTheOldValue) {
  auto& driver = LoadForms({1}, Form(1, Numeric(Watched(7))));
  driver.OnCallback = [](const Call&) { return Status::AccessDenied; };

  EXPECT_EQ(ChangeQuestionValue(QuestionOf(7), Bytes{2}), Status::AccessDenied);
  EXPECT_EQ(InvokeQuestionCallback(QuestionOf(7), uefi::BrowserAction{7}), Status::Unsupported);
  EXPECT_THAT(driver.Calls, ElementsAre(Pair(Changing, 7)));
  EXPECT_THAT(WorkingData(), ElementsAre(1));
  EXPECT_FALSE(gDriverCall);
}

TEST_F(Callbacks, HavingNoUseForChangingIsNoRefusal) {
  auto& driver = LoadForms({1}, Form(1, Numeric(Watched(7))));
  driver.OnCallback = [](const Call& call) { return call.Action == Changed ? Status::Success : Status::Unsupported; };

  Must(ChangeQuestionValue(QuestionOf(7), Bytes{2}));
  EXPECT_THAT(driver.Calls, ElementsAre(Pair(Changing, 7), Pair(Changed, 7)));
  EXPECT_THAT(WorkingData(), ElementsAre(2));
}

TEST_F(Callbacks, TheValueThatTheDriverLeavesReachesTheCache) {
  auto& driver = LoadForms({1}, Form(1, Numeric(Watched(7))));
  for (const auto action : {Changing, Changed, Retrieve, DefaultStandard}) {
    Must(SetQuestionNumber(QuestionOf(7), 1));
    driver.OnCallback = [&](const Call& call) {
      if (call.Action == action) FirstByte(call) = 9;
      return Status::Success;
    };
    Must(action <= Changed ? ChangeQuestionValue(QuestionOf(7), Bytes{2})
                           : InvokeQuestionCallback(QuestionOf(7), action));
    EXPECT_THAT(WorkingData(), ElementsAre(9)) << std::to_underlying(action);
  }
}

TEST_F(Callbacks, EachKindOfQuestionSendsItsTypeAndValue) {
  using enum ifr::ValueType;
  Bytes stored(32);
  std::ranges::generate(stored, [next = 0] mutable { return ++next; });
  const std::tuple<Ifr, ifr::ValueType, Bytes> cases[] = {
      {OneOf(Watched(1, 1), {}, 2), Uint16, {2, 3, 0}},
      {Checkbox(Watched(2)), Boolean, {1, 0}},
      {Numeric(Watched(3), 4), Uint32, {1, 2, 3, 4, 0}},
      {vfr::Date(Watched(4)), ifr::ValueType::Date, {1, 2, 3, 4, 0}},
      {vfr::Time(Watched(5)), ifr::ValueType::Time, {1, 2, 3, 0}},
      {OrderedList(Watched(6), 8, Option(0, 1, 4)), ifr::ValueType::Buffer, stored},
      {vfr::Action(Watched(7), 0x1234), Other, {0x34, 0x12, 0}},
      {vfr::Ref(1, Watched(8)), ifr::ValueType::Ref, Bytes(sizeof(ifr::RefValue))},
  };
  Ifr questions;
  for (const auto& row : cases) questions += std::get<Ifr>(row);
  auto& driver = LoadForms(stored, Form(1, questions));

  driver.OnCallback = [&](const Call& call) {
    const auto& [question, type, value] = cases[call.QuestionId - 1];
    EXPECT_EQ(call.Type, call.Action == FormOpen ? Undefined : type) << call.QuestionId;
    if (call.Action != FormOpen) EXPECT_EQ(ToBytes({&FirstByte(call), value.size()}), value) << call.QuestionId;
    return Status::Success;
  };
  gCacheChanged = false;
  for (const auto action : {FormOpen, Retrieve, FormClose}) InvokeAllCallbacks(action);
  EXPECT_EQ(driver.Calls.size(), 3 * std::size(cases));
  EXPECT_FALSE(gCacheChanged);

  // A link is only asked.
  driver.Calls.clear();
  for (const QuestionId id : {7, 8}) Must(InvokeQuestionCallback(QuestionOf(id), Changed));
  EXPECT_THAT(driver.Calls, ElementsAre(Pair(Changing, 7), Pair(Changed, 7), Pair(Changing, 8)));
  EXPECT_EQ(WorkingData(), stored);
}

TEST_F(Callbacks, ATextTravelsInOneStringThatIsEmptiedAfterwards) {
  auto& driver = LoadForms(Bytes(7, 9), Form(1, StringField(Watched(1), 0, 3)));
  std::vector<std::pair<StringId, std::u16string>> seen;
  Status answer = Status::Aborted;
  driver.OnCallback = [&](const Call& call) {
    if (call.Action != Changing) return Status::Success;
    seen.emplace_back(TextId(call), Must(HiiGetString(driver.Hii(), TextId(call))).View());
    Must(SetStringAllLanguages(driver.Hii(), TextId(call), u"longer"));
    return answer;
  };

  for (const Status status : {Status::Aborted, Status::Success}) {
    answer = status;
    EXPECT_EQ(ChangeQuestionValue(QuestionOf(1), BytesOfAll(StringView{u"abc"})), status);
    EXPECT_EQ(GetHiiStringSafe(driver.Hii(), seen.back().first), u"");
  }
  EXPECT_THAT(seen, testing::Each(Pair(seen[0].first, u"abc")));
  EXPECT_THAT(WorkingData(), ElementsAre('l', 0, 'o', 0, 'n', 0, 9));
}

TEST_F(Callbacks, AStoredPasswordIsNotWrittenAgain) {
  // As a text, this encoded password ends after its first character.
  Bytes stored(33, 0x77);
  stored[2] = stored[3] = 0;
  sim::PutVariable(gVariableList[FixedVariable::Passwords].Identity(), stored);
  LoadForms({0}, {VarStore(2, FixedVariableVendor, "Fixed5", 33),
                  Form(1, Password({.Id = 1, .Store = 2, .Flags = Callback}, 0, 8))});
  ASSERT_EQ(QuestionOf(1).Variable, FixedVariable::Passwords);

  for (const auto action : {Retrieve, Changed, FormClose}) Must(InvokeQuestionCallback(QuestionOf(1), action));
  EXPECT_EQ(ToBytes(gVariableCache[FixedVariable::Passwords]), stored);

  Bytes typed(16);
  typed[0] = 'A';
  Must(ChangeQuestionValue(QuestionOf(1), typed));
  CallHook(EncodePasswordHook, typed);
  EXPECT_EQ(ToBytes(Must(GetQuestionValue(QuestionOf(1)))), typed);
}

TEST_F(Callbacks, ARequestAppliesOrDiscardsTheForm) {
  auto& driver = LoadForms({1, 1}, Form(1, {Numeric(Watched(1)), Numeric({.Id = 2, .Offset = 1})}));
  SetupRun run{.CurrentPage = 1};
  const ScopedValue running{gSetupRun, &run};
  const auto changeBoth = [&](uint8_t value, uefi::BrowserAction when, Request request) {
    driver.OnCallback = [=](const Call& call) {
      if (call.Action == when) *call.Request = request;
      return Status::Success;
    };
    for (const QuestionId id : {2, 1}) Must(ChangeQuestionValue(QuestionOf(id), Bytes{value}));
  };

  changeBoth(2, Changed, Request::FormApply);
  EXPECT_THAT(driver.Stores["Data"], ElementsAre(2, 2));
  for (const auto when : {Changing, Changed}) {
    changeBoth(3, when, Request::FormDiscard);
    EXPECT_THAT(WorkingData(), ElementsAre(2, 2));
  }
  EXPECT_FALSE(run.Exit);
}

TEST_F(Callbacks, AnActionSendsItsPromptAndItsConfiguration) {
  auto& driver = LoadForms(
      {1, 1}, Form(1, {vfr::Action({.Id = 1, .Prompt = 77}, FakeFormsDriver::FirstString), vfr::Action({.Id = 2})}),
      {u""});
  driver.OnCallback = [](const Call& call) {
    EXPECT_EQ(TextId(call), 77);
    return Status::Success;
  };
  Must(InvokeActionCallback(QuestionOf(1)));
  EXPECT_THAT(driver.Calls, ElementsAre(Pair(Changing, 1)));

  for (const QuestionId id : {1, 2}) Must(RouteActionConfig(QuestionOf(id)));
  EXPECT_THAT(driver.Requests, IsEmpty());
  String configuration = Must(BuildBlockRequest(gVariableList[DataIndex()], 1, 1));
  Must(configuration.Append(u"&VALUE=05"));
  Must(SetStringAllLanguages(driver.Hii(), FakeFormsDriver::FirstString, configuration));
  Must(RouteActionConfig(QuestionOf(1)));
  EXPECT_THAT(driver.Stores["Data"], ElementsAre(1, 5));
}

TEST_F(Callbacks, ARefreshTakesTheStoredValueOrElseAsksTheDriver) {
  auto& driver = LoadForms({1, 1}, Form(1, {Numeric(Watched(1, 1)), Numeric(Watched(2, 1), 2)}));
  driver.Stores["Data"] = {2, 3};
  Must(RefreshControlValue(QuestionOf(1)));
  Must(RefreshControlValue(QuestionOf(2)));  // It reaches beyond its variable.
  EXPECT_THAT(WorkingData(), ElementsAre(1, 3));
  EXPECT_THAT(driver.Calls, IsEmpty());

  Must(RefreshControlValue(QuestionOf(1)));
  EXPECT_THAT(driver.Calls, ElementsAre(Pair(Retrieve, 1)));
}

TEST_F(Callbacks, AValueRefreshedFromStorageIsNoChangeToSave) {
  for (const bool edited : {false, true}) {
    Boot([&] {
      auto& driver = LoadForms({1, 1}, Form(1, {Numeric({.Id = 1}), Numeric({.Id = 2, .Offset = 1})}));
      if (edited) Must(SetQuestionNumber(QuestionOf(1), 2));
      driver.Stores["Data"] = {1, 4};
      Must(RefreshControlValue(QuestionOf(2)));
      EXPECT_EQ(StoreAllValues().Error, Status::Success);
      const auto routed =
          std::ranges::count_if(driver.Requests, [](const auto& text) { return text.contains(u"VALUE="); });
      EXPECT_EQ(routed, edited ? 1 : 0) << edited;
      EXPECT_THAT(driver.Stores["Data"], ElementsAre(edited ? 2 : 1, 4)) << edited;
    });
  }
}

TEST_F(Callbacks, ARefreshEventWaitsUntilTheChangeIsDone) {
  auto& driver =
      LoadForms({1, 1}, Form(1, {Numeric(Watched(1)), Numeric(Watched(2, 1)).With(Op(ifr::Op::RefreshId, FormsetB))}));
  driver.OnCallback = [&](const Call& call) {
    driver.Stores["Data"][1] = 5;
    return call.QuestionId == 1 ? SignalEventGroup(FormsetB) : Status::Success;
  };
  Must(ChangeQuestionValue(QuestionOf(1), Bytes{2}));
  EXPECT_THAT(WorkingData(), ElementsAre(2, 1));

  EXPECT_TRUE(RunPendingRefreshes(1));
  EXPECT_FALSE(RunPendingRefreshes(1));
  EXPECT_THAT(WorkingData(), ElementsAre(2, 5));
  EXPECT_THAT(driver.Calls, ElementsAre(Pair(Changing, 1), Pair(Changed, 1), Pair(Changing, 2), Pair(Changed, 2)));
}

}  // namespace
}  // namespace tavrel
