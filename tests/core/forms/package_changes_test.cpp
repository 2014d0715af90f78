#include "core/forms/package_changes.h"

#include "base/event.h"
#include "core/browser/refresh.h"
#include "core/post_state.h"
#include "core/variables/values.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;
using PackageChanges = FormsTest;

uint64_t DynamicPageCount() {
  return Must(GetVariable<uint64_t>({u"DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"_guid}));
}

uint64_t ValueOf(QuestionId id, PageNumber page) {
  const ControlRecord& control = *Must(FindQuestion(page, id));
  return Must(GetControlNumber(control.Variable, GetQuestionVarOffset(control), 1));
}

TEST_F(PackageChanges, PagesKeepTheirNumbersUnlessTheirControlCountChanged) {
  FakeFormsDriver& driver = Publish(FormSet(FormsetA, {Form(1, {Ref(2), Ref(3)}), Form(2, Text(1)), Form(3, Text(1))}));
  const HiiHandle other = Publish(FormSet(FormsetB, Form(1, FarRef({0, 2, FormsetA})))).Hii();
  Must(ParseAllFormsets());
  EXPECT_EQ(ProcessHiiPackNotifications(), Status::NotFound);

  driver.ReplaceForms(
      FormSet(FormsetA, {Form(1, {Ref(2), Ref(3)}), Form(4, {}), Form(2, {Text(1), Text(2)}), Form(3, Ref(4))}));
  EXPECT_TRUE(HiiNotifyPending());
  Must(ProcessHiiPackNotifications());

  const HiiHandle own = driver.Hii();
  EXPECT_FALSE(HiiNotifyPending());
  EXPECT_THAT(Column(gPageList, &PageHeader::Hii), ElementsAre(nullptr, own, nullptr, own, other, own, own));
  EXPECT_THAT(Column(gPageList, &PageHeader::Form), ElementsAre(0, 1, 2, 3, 1, 4, 2));
  EXPECT_THAT(Column(gPageList[1].Controls, &ControlRecord::Destination), ElementsAre(6, 3));
  EXPECT_EQ(gPageList[3].Controls[0].Destination, 5);
  EXPECT_EQ(gPageList[3].Controls[0].Page, 3);
  EXPECT_EQ(gPageList[5].Parent, 3);
  EXPECT_EQ(gPageList[4].Controls[0].Destination, 6);
  EXPECT_EQ(DynamicPageCount(), 2);
}

TEST_F(PackageChanges, EditsSurviveAndNewVariablesAreLoaded) {
  const Ifr stores{VarStore(1, StoreVendor, "Data", 1), NameValueStore(2, StoreVendor)};
  const Ifr questions{Numeric({.Id = 1}), Numeric({.Id = 2, .Store = 0}), Numeric({.Id = 3, .Store = 2, .Offset = 2}),
                      Numeric({.Id = 4, .Store = 2, .Offset = 3})};
  FakeFormsDriver& driver = Publish(FormSet(FormsetA, {stores, Form(1, questions)}), {u"First", u"Second"});
  driver.Stores = {{"Data", {0}}, {"More", {50}}};
  Must(LoadSetupBrowserData());
  for (const ControlRecord& control : gPageList[1].Controls) {
    Must(SetControlNumber(control.Variable, GetQuestionVarOffset(control), 1, 10 * control.Id));
  }

  driver.ReplaceForms(FormSet(
      FormsetA,
      {stores, VarStore(3, StoreVendor, "More", 1), VarStore(4, StoreVendor, "None", 1),
       Form(1, {Numeric({.Id = 5, .Store = 3}).With(Default(0, 1)), Numeric({.Id = 6, .Store = 4}).With(Default(0, 60)),
                Numeric({.Id = 7, .Store = 0}), questions})}));
  Must(ProcessHiiPackNotifications());

  for (QuestionId id = 1; id <= 6; ++id) EXPECT_EQ(ValueOf(id, 2), 10 * id) << id;
  EXPECT_EQ(ValueOf(7, 2), 0);
  EXPECT_THAT(ToBytes(gStdDefaultCache[gPageList[2].Controls[0].Variable]), ElementsAre(1));
}

TEST_F(PackageChanges, ARecordOutlivesFormsThatItsDriverReplacesInACallback) {
  FakeFormsDriver& driver = Publish(OneForm({Action({.Id = 1, .Flags = Callback, .Prompt = 5})}));
  driver.OnCallback = [&](const FakeFormsDriver::Call&) {
    driver.ReplaceForms(OneForm(Text(6)));
    return Status::Success;
  };
  Must(LoadSetupBrowserData());
  const ControlRecord before = gPageList[1].Controls[0];
  Must(ProcessHiiPackNotifications());

  EXPECT_EQ(GetQuestionPromptStringId(before.Question), 5);
  EXPECT_EQ(GetQuestionPromptStringId(gPageList[1].Controls[0].Question), 6);
}

TEST_F(PackageChanges, RefreshEventsMoveWithTheirQuestions) {
  const Ifr refreshed = Numeric({.Id = 1}).With(Op(ifr::Op::RefreshId, FormsetB));
  FakeFormsDriver& driver = Publish(OneForm(refreshed));
  driver.Stores["Data"] = Bytes(64);
  Must(LoadSetupBrowserData());
  const auto refreshes = [](PageNumber page) {
    Must(SignalEventGroup(FormsetB));
    return RunPendingRefreshes(page);
  };
  EXPECT_TRUE(refreshes(1));

  driver.ReplaceForms(OneForm({Text(1), refreshed}));
  Must(ProcessHiiPackNotifications());
  EXPECT_FALSE(refreshes(1));
  EXPECT_TRUE(refreshes(2));
}

TEST_F(PackageChanges, FormsComeAndGoButNoneAreAddedWhileSetupRuns) {
  FakeFormsDriver& first = Publish(OneForm(Numeric({.Id = 1})));
  Must(ParseAllFormsets());

  first.Withdraw();
  const HiiHandle second = Publish(FormSet(FormsetB, Form(1, {}))).Hii();
  Publish(OneForm({})).Withdraw();
  Must(ProcessHiiPackNotifications());
  EXPECT_THAT(Column(gPageList, &PageHeader::Hii), ElementsAre(nullptr, nullptr, second));
  EXPECT_FALSE(FindQuestion(1, 1));
  EXPECT_EQ(DynamicPageCount(), 1);

  gPostStatus = PostStatus::SetupRunning;
  Publish(OneForm({})).ReplaceForms(OneForm(Text(1)));
  EXPECT_EQ(ProcessHiiPackNotifications(), Status::NotFound);
  EXPECT_EQ(gPageList.size(), 3);

  Must(FreeDynamicPages());
  Publish(OneForm({}));
  EXPECT_FALSE(HiiNotifyPending());
}

}  // namespace
}  // namespace tavrel
