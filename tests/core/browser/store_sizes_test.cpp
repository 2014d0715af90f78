// A form set says how large its stores are, and a save keeps to that whatever its questions claim.
#include "core/browser/all_values.h"
#include "core/variables/question_value.h"
#include "sim/variables.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;

using StoreSizes = FormsTest;

constexpr VariableName Long{u"Long", StoreVendor};
constexpr VariableName Empty{u"Empty", StoreVendor};

TEST_F(StoreSizes, AQuestionPastTheDeclaredEndIsRefusedAndTheStoreIsUntouched) {
  // Data: a buffer store of 4 bytes. Long: a variable of 4 bytes, declared 64. Empty: declared with no room at all.
  const Bytes longStored{1, 2, 3, 4};
  const Ifr forms{EfiVarStore(2, StoreVendor, "Long", 64), EfiVarStore(3, StoreVendor, "Empty", 0),
                  Form(1, {Checkbox({.Id = 1, .Offset = 8}), Checkbox({.Id = 2, .Store = 2, .Offset = 10}),
                           Checkbox({.Id = 3, .Store = 2, .Offset = 100}), Checkbox({.Id = 4, .Store = 3})})};
  Bytes grown = longStored;
  grown.resize(11);
  grown[10] = 1;
  const struct {
    QuestionId Question;
    Status Saved;
    Bytes Long;
  } cases[] = {
      {1, Status::BadBufferSize, longStored},
      {2, Status::Success, grown},
      {3, Status::BadBufferSize, longStored},
      {4, Status::BadBufferSize, longStored},
  };
  const Bytes data{5, 6, 7, 8};
  auto& driver = LoadForms(data, forms);
  for (const auto& [question, saved, stored] : cases) {
    SCOPED_TRACE(question);
    sim::PutVariable(Long, longStored);
    driver.Stores["Data"] = data;
    Must(LoadSetupBrowserData());
    Must(SetQuestionNumber(QuestionOf(question), 1));

    EXPECT_EQ(StoreAllValues().Error, saved);
    EXPECT_EQ(driver.Stores["Data"], data);
    EXPECT_EQ(sim::VariableValue(Long), stored);
    EXPECT_FALSE(GetVariableAlloc(Empty));
  }
}

}  // namespace
}  // namespace tavrel
