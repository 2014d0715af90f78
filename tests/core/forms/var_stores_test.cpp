#include "core/setup_data/section.h"
#include "core/variables/values.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;
using VarStoresTest = FormsTest;

constexpr VariableIndex FirstAdded = FixedVariable::Count;

std::u16string NameOf(const ControlRecord& control) {
  return std::u16string{FieldText(gVariableList[control.Variable].Name)};
}

TEST_F(VarStoresTest, AStoreTakesAKnownRecordOnlyWhereItMay) {
  gSetupData.Variables[16].Size = 4;
  gSetupData.Variables[16].Flags = VariableFlag::NeverWritten;
  const Ifr forms = FormSet(FormsetA, {
                                          VarStore(1, FixedVariableVendor, "Setup", 100),
                                          VarStore(2, FixedVariableVendor, "Fixed2", 2),
                                          VarStore(3, FixedVariableVendor, "Fixed16", 4),
                                          VarStore(4, FixedVariableVendor, "Fixed17", 4),
                                          EfiVarStore(5, StoreVendor, "Shared", 4),
                                          Form(1, {Numeric({.Store = 1}), Numeric({.Store = 2}), Numeric({.Store = 3}),
                                                   Numeric({.Store = 4}), Numeric({.Store = 5})}),
                                      });
  Publish(forms);
  Publish(forms);
  Must(ParseAllFormsets());

  EXPECT_EQ(gVariableList[FirstAdded].Vendor, FormsetA);
  EXPECT_EQ(FieldText(gVariableList[FirstAdded].Name), u"Setup");
  EXPECT_THAT(Column(gPageList[1].Controls, &ControlRecord::Variable), ElementsAre(0, 2, 16, 32, 33));
  EXPECT_THAT(Column(gPageList[2].Controls, &ControlRecord::Variable), ElementsAre(0, 2, 34, 35, 33));
  EXPECT_EQ(gVariableList[0].Size, 100);
  EXPECT_TRUE(gVariableList[16].Flags.Has(VariableFlag::NeverWritten));
}

TEST_F(VarStoresTest, EachNamedValueIsAVariableOfItsOwn) {
  const Ifr forms = FormSet(FormsetA, {VarStore(1, StoreVendor, "Data", 4), NameValueStore(2, StoreVendor),
                                       Form(1, {Numeric({.Offset = 1}), Numeric({.Store = 2, .Offset = 2}, 4),
                                                StringField({.Store = 2, .Offset = 3}, 0, 5)})});
  const HiiHandle first = Publish(forms, {u"Speed", u"Label"}).Hii();
  Publish(forms, {u"Rate", u"Title"});
  Must(ParseAllFormsets());

  const auto& controls = gPageList[1].Controls;
  EXPECT_THAT(Column(controls, NameOf), ElementsAre(u"Data", u"Speed", u"Label"));
  EXPECT_THAT(Column(gPageList[2].Controls, NameOf), ElementsAre(u"Data", u"Rate", u"Title"));
  EXPECT_THAT(Column(controls, GetQuestionVarOffset), ElementsAre(1, 0, 0));
  EXPECT_EQ(gVariableList[controls[2].Variable].Size, 10);
  EXPECT_EQ(gVariableList[controls[1].Variable].Hii, first);
}

TEST_F(VarStoresTest, QuestionsWithoutStorageKeepTheirValuesApartAndOutOfSetup) {
  Publish(OneForm({Numeric({.Id = 2, .Store = 0}, 2).With(Default(0, 7)), Checkbox({.Id = 1, .Store = 9}),
                   Action({.Id = 3, .Store = 0, .Flags = Callback})}));
  Must(LoadSetupBrowserData());
  const auto& controls = gPageList[1].Controls;
  const auto value = [](const ControlRecord& control) {
    return Must(
        GetControlNumber(control.Variable, GetQuestionVarOffset(control), GetQuestionValueWidth(control.Question)));
  };

  EXPECT_EQ(value(controls[1]), 0);
  Must(SetControlNumber(controls[1].Variable, GetQuestionVarOffset(controls[1]), 1, 1));
  EXPECT_EQ(value(controls[0]), 7);
  EXPECT_EQ(value(controls[1]), 1);
  EXPECT_THAT(Column(controls, &ControlRecord::Variable), testing::Each(testing::Ge(FirstAdded)));
  EXPECT_TRUE(gVariableCache[FixedVariable::Setup].empty());
}

TEST_F(VarStoresTest, AQuestionWithNeitherStorageNorDefaultReadsAsZero) {
  Publish(OneForm(Numeric({.Store = 0})));
  Must(LoadSetupBrowserData());
  Must(LoadVariableCache());

  EXPECT_EQ(Must(GetControlNumber(gPageList[1].Controls[0].Variable, 0, 1)), 0);
}

}  // namespace
}  // namespace tavrel
