/*
 * Checks the reference board's setup forms through the driver's own browser functions: page
 * records, stored settings, defaults, conditions, callbacks and sensor polling. Tests open the
 * forms, change questions by id and compare three places: the working copy that edits go to, the
 * stored variable that a submit writes, and the default caches. Scenario, access level and
 * variables have to be in place before the driver starts, because the forms are loaded from them.
 * Edits last until the end of a test, so the order of steps within one matters.
 */
#include "core/browser/all_values.h"
#include "core/browser/callbacks.h"
#include "core/browser/form_submit.h"
#include "core/browser/refresh.h"
#include "core/expressions/condition_target.h"
#include "core/expressions/conditions.h"
#include "core/forms/browser_data.h"
#include "core/forms/defaults.h"
#include "core/forms/live_formset.h"
#include "core/hii/protocols.h"
#include "core/hii/strings.h"
#include "core/post_state.h"
#include "core/variables/question_value.h"
#include "protocols/default_stores.h"
#include "refboard/form_ids.h"
#include "tests/support/machine_test.h"

namespace tavrel {
namespace {

namespace Question = refboard::Question;

constexpr PageNumber RootPage = 1;

class BoardFormsTest : public MachineTest {
 protected:
  // The browser data is loaded after the driver has started; the lookups below need both steps.
  void OpenForms() {
    Must(StartDriver());
    Must(LoadSetupBrowserData());
  }

  static const ControlRecord& Control(QuestionId id) { return *Must(FindQuestion(RootPage, id)); }
  static uint64_t Value(QuestionId id) { return Must(GetQuestionNumber(Control(id))); }
  // The type of the value decides how many bytes are written, so callers spell it out, as in
  // uint16_t{1025}. The status is returned rather than checked, since some tests expect a refusal.
  static Status Change(QuestionId id, auto value) { return ChangeQuestionValue(Control(id), BytesOf(value)); }
  // Reads the variable itself, not the working copy, so an edit shows up here after a submit and
  // not before.
  static SetupVariable StoredSetup() { return ReadPadded<SetupVariable>(sim::VariableValue(SetupVariableName)); }

  // All that the board's pages and variables are made of, less what only the section can say.
  static std::vector<std::string> DescribeRecords() {
    std::vector<std::string> lines;
    // Turns the fields into one printed line, so that records compare by content. Byte ranges go
    // through ToBytes to be printed as values rather than as addresses.
    const auto add = [&](const auto&... fields) { lines.push_back(testing::PrintToString(std::tuple{fields...})); };
    // Entries before RootPage do not belong to the board's pages.
    for (const PageRecord& page : std::span{gPageList}.subspan(RootPage)) {
      add(page.Form, page.Number, page.Parent, page.Title, ToBytes(BytesOf(page.Flags)), page.PageIdIndex);
      for (const PageControl& control : page.Controls) {
        const bool isCheckbox = control.Type == ControlType::StaticCheckbox;
        const bool isClock = control.Question.Is(ifr::Op::Date, ifr::Op::Time);  // Parsing gives these a store.
        // Two differences between the sources are levelled out: a static checkbox counts as a
        // one-of, and the store number of a date or time counts as 0. A new field in the records
        // has to be added here to be compared at all.
        add(isCheckbox ? ControlType::OneOf : control.Type, control.Id, control.Page, isClock ? 0 : control.Variable,
            control.Prompt, control.Help, control.Destination, ToBytes(BytesOf(control.Flags)), control.RefreshInterval,
            ToBytes(control.Question.Bytes()), ToBytes(control.Condition.Bytes()),
            ToBytes(control.Condition.Next().Bytes()), control.ValueWidth, ToBytes(control.StandardDefault),
            ToBytes(control.ManufacturingDefault));
        for (const DefaultStoreValue& value : control.StoreDefaults) add(value.DefaultId, ToBytes(value.Value));
      }
    }
    // Variables past the fixed ones are left out of the comparison.
    for (const VariableRecord& variable : std::span{gVariableList}.first(FixedVariable::Count))
      add(variable.Name, variable.Size, variable.VarStoreId, ToBytes(BytesOf(variable.Flags)));
    return lines;
  }
};

TEST_F(BoardFormsTest, TheBuiltInPagesAreWhatParsingGives) {
  // A boot's writes to locals are lost, so its description travels in a variable.
  constexpr VariableName Parsed{u"Parsed", refboard::FormsetGuid};
  const auto describe = [] {
    std::string text;
    for (const std::string& line : DescribeRecords()) text += line + "\n";
    return text;
  };
  Boot([&] {
    // This setting makes the driver parse the forms instead of taking the built-in pages, as the
    // check on Source confirms.
    setup_.Scenario = "forms.revised = yes";
    OpenForms();
    EXPECT_EQ(gLiveFormsets[0].Source, PageSource::ParsedInstead);
    sim::PutVariable(Parsed, BytesOfAll(describe()));
  });
  const Bytes parsed = sim::VariableValue(Parsed);
  // The text has been copied out by now; the variable is emptied so that the second start does not
  // run with it.
  sim::PutVariable(Parsed, {});

  OpenForms();
  // Without this check the comparison could pass by parsing twice.
  EXPECT_EQ(gLiveFormsets[0].Source, PageSource::Section);
  EXPECT_EQ(describe(), std::string(parsed.begin(), parsed.end()));
}

TEST_F(BoardFormsTest, ThePagesStandWhereTheDriverLooksForThem) {
  OpenForms();
  EXPECT_EQ(Control(Question::SystemLanguage).Page, RootPage);
  EXPECT_EQ(Control(Question::SystemLanguage).Variable, FixedVariable::Language);
  EXPECT_EQ(gPageList[3].Form, refboard::Form::Main);
  EXPECT_EQ(gPageList[4].Form, refboard::Form::Favorites);
  EXPECT_EQ(gPageList[4].Parent, 3);

  const auto exit = FindConditionTarget(Control(Question::SaveAndReset));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->Record->Kind, GuidListKind::ExitAction);
  EXPECT_EQ(exit->Value, 9);
  EXPECT_EQ(EvaluateControlCondition(Control(Question::SaveAndReset)), ConditionResult::Active);
}

TEST_F(BoardFormsTest, SettingsAreCreatedOnceAndMendedWithoutLoss) {
  Boot([&] { Must(StartDriver()); });
  SetupVariable setup = StoredSetup();
  EXPECT_EQ(setup.PasswordCheck, PasswordCheck::SetupOnly);
  EXPECT_THAT(setup.ChassisFan2.Custom.Temperatures, testing::ElementsAre(50, 60, 70, 75, 80));

  setup.CpuFan1.Mode = FanMode::Silent;
  sim::PutVariable(SetupVariableName, BytesOf(setup));
  Boot([&] {
    Must(StartDriver());
    // The stored settings are complete, so this boot has to leave them and both default images
    // unwritten, even though the fan mode is no longer the default.
    for (const char16_t* name : {u"Setup", u"IntelSetup", u"StdDefaults", u"MfgDefaults"})
      EXPECT_THAT(sim::WrittenVariables(), testing::Not(testing::Contains(name)));
  });

  // Cuts the variable off where CpuFan2 begins, like one stored with a shorter layout. The Silent
  // mode lies in the part that is kept, and the tail was never edited, so filling it with defaults
  // must give back exactly the full setup.
  sim::PutVariable(SetupVariableName, BytesOf(setup).first(offsetof(SetupVariable, CpuFan2)));
  Must(StartDriver());
  EXPECT_EQ(sim::VariableValue(SetupVariableName), ToBytes(BytesOf(setup)));
}

TEST_F(BoardFormsTest, TheDefaultImagesAgreeWithTheForms) {
  OpenForms();
  // Copies, because the caches are loaded anew further down and the old content is needed for
  // comparison.
  const Bytes standard = ToBytes(gStdDefaultCache[FixedVariable::Setup]);
  const Bytes manufacturing = ToBytes(gMfgDefaultCache[FixedVariable::Setup]);
  EXPECT_EQ(standard, sim::VariableValue(SetupVariableName));
  EXPECT_EQ(ReadPadded<SetupVariable>(manufacturing).CpuFan1.Mode, FanMode::FullSpeed);

  // With both stored images gone, loading has to arrive at the same defaults by another way.
  Must(DeleteVariable(StdDefaultsVariable));
  Must(DeleteVariable(MfgDefaultsVariable));
  Must(LoadDefaultsFromStore());
  EXPECT_EQ(ToBytes(gStdDefaultCache[FixedVariable::Setup]), standard);
  EXPECT_EQ(ToBytes(gMfgDefaultCache[FixedVariable::Setup]), manufacturing);
}

TEST_F(BoardFormsTest, ConditionsAndChecksFollowEdits) {
  using enum ConditionResult;
  OpenForms();
  // Nothing may be objectionable before the first edit, or the two findings at the end would prove
  // nothing.
  for (const LiveFormset& formset : gLiveFormsets) EXPECT_EQ(FindNoSubmit(formset.Hii), nullptr);
  for (const PageRecord& page : gPageList) EXPECT_EQ(FindInconsistency(page.Number), nullptr);

  const struct {
    QuestionId Edited;
    uint8_t Value;
    QuestionId Affected;
    ConditionResult Before, After;
  } cases[] = {
      {Question::ManualCpuRatio, 1, Question::CpuRatio, Hidden, Active},
      {Question::CacheVoltageMode, 1, Question::CacheVoltage, Gray, Active},
      {Question::WakeOnUsbMouse, 1, Question::DeepSleep, Active, Gray},
      {Question::FastBoot, 1, Question::NetworkBoot, Active, Gray},
      {Question::OnboardNetwork, 0, Question::NetworkBoot, Gray, Hidden},
      {Question::SataController, 0, Question::SataMode, Active, Active},
      {Question::SecondSataController, 0, Question::SataMode, Active, Hidden},
      {Question::Virtualization, 0, Question::IoVirtualization, Active, Gray},
  };
  // Edits pile up from row to row. Fast boot turns NetworkBoot gray, which is why the next row
  // starts from Gray and not Active. SataMode stays active when the first controller goes and is
  // hidden once the second has gone too.
  for (const auto& [edited, value, affected, before, after] : cases) {
    EXPECT_EQ(EvaluateControlCondition(Control(affected)), before) << edited;
    Must(Change(edited, value));
    EXPECT_EQ(EvaluateControlCondition(Control(affected)), after) << edited;
  }

  // Virtualization is still 0 from the last row. The change itself succeeds; the inconsistency is
  // found when the page is checked.
  Must(Change(Question::TrustedExecution, Toggle::Enabled));
  EXPECT_NE(FindInconsistency(Control(Question::TrustedExecution).Page), nullptr);
  // 91 is likewise accepted into the working copy and found by the check before submitting.
  Must(Change(Question::WarningTemperature, uint8_t{91}));
  EXPECT_NE(FindNoSubmit(Control(Question::WarningTemperature).Hii), nullptr);
}

TEST_F(BoardFormsTest, AUserGetsLessAndConditionsStillHold) {
  using enum ConditionResult;
  // The level is set both in the driver's global and in the variable that the board stores, before
  // the forms are opened.
  gSystemAccessLevel = AccessLevel::User;
  sim::PutVariable(refboard::Stored::SystemAccess, Bytes{1}, uefi::VariableAttribute::BootService);
  OpenForms();
  EXPECT_EQ(EvaluateControlCondition(Control(Question::LoadDefaults)), Gray);
  EXPECT_EQ(EvaluateControlCondition(Control(Question::VoltageConfiguration)), Hidden);
  // Active at the start of the previous test, where no user level is set; here it is gray without
  // any edit.
  EXPECT_EQ(EvaluateControlCondition(Control(Question::IoVirtualization)), Gray);
  EXPECT_EQ(EvaluateControlCondition(Control(Question::CpuRatio)), Hidden);
  EXPECT_EQ(EvaluateControlCondition(Control(Question::NumLock)), Active);
}

TEST_F(BoardFormsTest, CallbacksEditTheWorkingCopyAndRefuse) {
  OpenForms();
  Must(Change(Question::TuningPreset, refboard::TuningPreset::Extreme));
  // Changing the preset runs its callback, which fills in other questions. The stored ratio stays
  // 0, as nothing has been submitted.
  EXPECT_EQ(Value(Question::CpuRatio), 50);
  EXPECT_EQ(Value(Question::PowerLimit), 250);
  EXPECT_EQ(StoredSetup().CpuRatio, 0);

  Must(Change(Question::BaseClock, uint16_t{1025}));
  // 959 is refused, and the submit then stores 1025, so a refused value must leave the earlier one
  // in place.
  EXPECT_EQ(Change(Question::BaseClock, uint16_t{959}), Status::InvalidParameter);
  Must(SubmitPageValues(Control(Question::BaseClock).Page).Error);
  EXPECT_EQ(+StoredSetup().BaseClock, 1025);
  // Stored by the same submit although the test never sets this question itself.
  EXPECT_EQ(+StoredSetup().CoreVoltage, 1350);

  Must(Change(Question::AssetTag, std::array<char16_t, 21>{u"A7"}));
  // Makes sure there is something to clear, so that the zero after the callback means something.
  ASSERT_NE(Value(Question::AssetTag), 0);
  Must(InvokeQuestionCallback(Control(Question::ClearOwnership), uefi::BrowserAction::Changed));
  EXPECT_EQ(Value(Question::AssetTag), 0);
}

TEST_F(BoardFormsTest, PollingUpdatesTheMonitor) {
  setup_.Scenario = "sensors.cpu_temperature = 79";
  OpenForms();
  const ControlRecord& poll = Control(Question::PollSensors);
  // Reads the text the page would show in Korean; the temperature lives in a string, not in a
  // question's value.
  const auto reading = [&] { return Must(HiiGetString(poll.Hii, refboard::ValueText::CpuTemperature, "ko-KR")); };
  EXPECT_EQ(EvaluateControlCondition(poll), ConditionResult::Hidden);
  EXPECT_EQ(reading(), u"79 °C");

  // The callback works although the control is hidden. The reading goes from 79 to 80 with this
  // poll, and the thermal state, refreshed as a question of its own, becomes Warm.
  Must(InvokeActionCallback(poll));
  Must(RefreshControlValue(Control(Question::ThermalState)));
  EXPECT_EQ(reading(), u"80 °C");
  EXPECT_EQ(Value(Question::ThermalState), std::to_underlying(refboard::ThermalState::Warm));
}

}  // namespace
}  // namespace tavrel
