/*
 * Checks how LoadSetupBrowserData fills the caches of current values, standard defaults and
 * manufacturing defaults. The tests publish forms and store variables first, because the load is
 * what reads them, and then compare the cached bytes. Where sources overlap, a default image goes
 * before the defaults in the forms, and those before the stored value. The last test applies a
 * single default store through a reset button once everything is loaded.
 */
#include "core/forms/defaults.h"

#include "base/scope.h"
#include "core/variables/values.h"
#include "tests/core/forms/forms_test.h"
#include "tests/core/forms/nvar_image.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;
using uefi::BrowserAction;

constexpr Guid DefaultStoreVendor = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
constexpr VariableName Passwords{u"Fixed5", FixedVariableVendor};

class Defaults : public FormsTest {
 protected:
  static void Store(const VariableName& variable, const Bytes& value) {
    Must(SetVariable(variable, uefi::VariableAttribute::Persistent, value));
  }
  FakeFormsDriver& PublishData(const Bytes& stored, const Ifr& questions,
                               const std::vector<std::u16string>& strings = {}) {
    auto& driver =
        Publish(FormSet(FormsetA, {VarStore(1, StoreVendor, "Data", stored.size()), Form(1, questions)}), strings);
    driver.Stores["Data"] = stored;
    return driver;
  }
  // The cache entry is found through the first control of page 1, so that control has to be a
  // question stored in "Data".
  static Bytes DataIn(const VariableCache& cache) { return ToBytes(cache[gPageList[1].Controls[0].Variable]); }
};

TEST_F(Defaults, ImagesOverrideTheFormsAndTheFormsWhatIsStored) {
  PublishData({10, 20, 30}, {Numeric({}).With({Default(0, 1), Default(0x20, 2)}),
                             Numeric({.Offset = 1}).With({Default(0, 3), Default(0x20, 4)}), Checkbox({.Offset = 2})});
  Store({u"StdDefaults", DefaultStoreVendor}, NvarImage({NvarRecord::Named(StoreVendor, "Data", {5})}));
  Store({u"MfgDefaults", DefaultStoreVendor}, NvarImage({NvarRecord::Named(FixedVariableVendor, "Fixed2", {6, 0})}));
  Store(DefaultBootOrderVariable, {1, 0});
  Store({u"Fixed7", FixedVariableVendor}, {2, 0});
  Must(LoadSetupBrowserData());

  EXPECT_THAT(DataIn(gVariableCache), ElementsAre(10, 20, 30));
  // The 5 comes from the image, which beats the form's 1. The image ends after one byte, so the 3
  // comes from the form, and the checkbox has no default and keeps the stored 30.
  EXPECT_THAT(DataIn(gStdDefaultCache), ElementsAre(5, 3, 30));
  // The manufacturing image holds no "Data", so the form's values for store 0x20 apply.
  EXPECT_THAT(DataIn(gMfgDefaultCache), ElementsAre(2, 4, 30));
  EXPECT_THAT(ToBytes(gMfgDefaultCache[FixedVariable::Timeout]), ElementsAre(6, 0));
  EXPECT_THAT(ToBytes(gStdDefaultCache[FixedVariable::BootOrder]), ElementsAre(1, 0));
  EXPECT_TRUE(gMfgDefaultCache[FixedVariable::BootOrder].empty());
}

TEST_F(Defaults, AStringGetsItsTextAndALinkNothing) {
  const Ifr text = Op(ifr::Op::Default, uint16_t{0}, ifr::ValueType::String, FakeFormsDriver::FirstString);
  const Ifr target = Op(ifr::Op::Default, uint16_t{0}, ifr::ValueType::Ref, ifr::RefValue{1, 1, FormsetA});
  PublishData(Bytes(7, 9), {StringField({}, 0, 3).With(text), Ref(1).With(target)}, {u"Hi"});
  Must(LoadSetupBrowserData());

  // "Hi" and its terminator fill bytes 0 to 5 with three 16-bit characters. Byte 6 belongs to no
  // question and keeps its 9. The link's default is a target, not data, so it must not be written
  // to a variable.
  EXPECT_THAT(DataIn(gStdDefaultCache), ElementsAre('H', 0, 'i', 0, 0, 0, 9));
  EXPECT_TRUE(gStdDefaultCache[FixedVariable::Setup].empty());
}

TEST_F(Defaults, PasswordsSurviveTheImage) {
  Store(Passwords, Bytes(33, 0x11));
  Store({u"StdDefaults", DefaultStoreVendor}, NvarImage({NvarRecord::Named(FixedVariableVendor, "Fixed5", Bytes(33))}));
  Must(LoadSetupBrowserData());

  // The first 32 bytes are the stored passwords, not the zeros of the image. Just the last byte
  // follows the image.
  EXPECT_EQ(ToBytes(gStdDefaultCache[FixedVariable::Passwords]), Joined({Bytes(32, 0x11), Bytes(1)}));
}

TEST_F(Defaults, AShortPasswordVariableIsPaddedOrTheFailureReported) {
  Store(Passwords, {1, 2});
  {
    // The padded variable is written back during the load, so a refused write has to come out as
    // the status of the load. The service is restored at the end of this block, before the second
    // attempt.
    const ScopedValue refuse{gRT->SetVariable, [](auto...) { return Status::WriteProtected; }};
    EXPECT_EQ(LoadSetupBrowserData(), Status::WriteProtected);
  }
  Must(LoadSetupBrowserData());

  // Two stored bytes and 31 zeros make up the full length of 33.
  const Bytes padded = Joined({Bytes{1, 2}, Bytes(31)});
  EXPECT_EQ(ToBytes(Must(GetVariableAlloc(Passwords))), padded);
  EXPECT_EQ(ToBytes(gMfgDefaultCache[FixedVariable::Passwords]), padded);
}

TEST_F(Defaults, ValuesAreReadAfterTheFormsOpenAndBeforeTheyAreRetrieved) {
  FakeFormsDriver& driver = PublishData({1}, Numeric({.Id = 4, .Flags = Callback}));
  // Each callback raises the stored byte. It is 2 after the form opens and 3 after the retrieval,
  // so a cached 2 proves that the value was read between the two.
  driver.OnCallback = [&](const FakeFormsDriver::Call&) {
    ++driver.Stores["Data"][0];
    return Status::Success;
  };
  Must(LoadSetupBrowserData());

  EXPECT_THAT(driver.Calls, ElementsAre(std::pair{BrowserAction::FormOpen, 4}, std::pair{BrowserAction::Retrieve, 4}));
  EXPECT_THAT(DataIn(gVariableCache), ElementsAre(2));
}

TEST_F(Defaults, AResetButtonLoadsOneStoreOnItsPage) {
  const Ifr sum{Number(4, 1), Number(5, 1), Op(ifr::Op::Add)};
  PublishData({0, 0, 0},
              {Numeric({}).With({Default(1, 6), Default(0x101, 7)}), Numeric({.Offset = 1}).With(Default(0, 8)),
               Numeric({.Offset = 2}).With(DefaultExpression(1, sum)), ResetButton(1)});
  Must(LoadSetupBrowserData());
  Must(LoadDefaultStoreValues(gPageList[1].Controls[3], 1));

  // Store 1 gives 6 and the computed 4 + 5. The second question has a default just for store 0 and
  // keeps its value. The 7 belongs to store 0x101, which must not be mistaken for 1 by its low
  // byte.
  EXPECT_THAT(DataIn(gVariableCache), ElementsAre(6, 0, 9));
  EXPECT_THAT(DataIn(gStdDefaultCache), ElementsAre(0, 8, 9));
}

}  // namespace
}  // namespace tavrel
