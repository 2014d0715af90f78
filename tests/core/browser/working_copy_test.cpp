/*
 * Checks how a driver reads and writes the browser's working copy of its store during a callback,
 * and how submitting or discarding a page moves values between that copy and the driver. Tests put
 * edits into the copy first, then either act inside WhileCalled, since the copy is closed to
 * drivers at other times, or submit a page directly. WorkingData shows the copy and driver.Stores
 * shows what the driver holds, so a pending edit is a difference between the two.
 */
#include "core/browser/working_copy.h"

#include "core/browser/all_values.h"
#include "core/browser/callbacks.h"
#include "core/browser/form_browser.h"
#include "core/browser/form_submit.h"
#include "core/variables/question_value.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;

constexpr VariableName Data{u"Data", StoreVendor};

// Sends results to the browser as a driver would. Without a variable both the GUID and the name
// are null, and the browser has to find the store from the question being called.
Status Store(std::u16string results, const VariableName* variable = nullptr) {
  // The size is in bytes and includes the terminator: 25 characters make 52 bytes.
  size_t size = (results.size() + 1) * sizeof(char16_t);
  return OwnFormBrowser.BrowserCallback(nullptr, &size, results.data(), false, variable ? &variable->Vendor : nullptr,
                                        variable ? variable->Name : nullptr);
}

class WorkingCopy : public FormsTest {
 protected:
  // Question 1 carries the callback flag because WhileCalled goes through it by default.
  FakeFormsDriver& Load(const Bytes& stored, const Ifr& more = {}) {
    return LoadForms(stored, Form(1, {Numeric({.Id = 1, .Flags = Callback}), more}));
  }
  // Runs the steps inside a callback for that question.
  static void WhileCalled(FakeFormsDriver& driver, const sim::Action& steps, QuestionId id = 1, PageNumber page = 1) {
    const ScopedValue callback{driver.OnCallback, [&](const FakeFormsDriver::Call&) {
                                 steps();
                                 return Status::Success;
                               }};
    // The steps hold expectations of their own, which would go unchecked without notice if the
    // callback never ran, so the number of calls has to grow.
    const size_t callsBefore = driver.Calls.size();
    Must(InvokeQuestionCallback(*Must(FindQuestion(page, id)), uefi::BrowserAction::FormOpen));
    EXPECT_GT(driver.Calls.size(), callsBefore);
  }
};

TEST_F(WorkingCopy, EachBlockLandsAtItsOffset) {
  const Bytes before{0, 1, 2, 3, 4, 5, 6, 7, 8};
  // The last digits of a value are its lowest byte: beEF at offset 6 puts EF in byte 6 and BE in
  // byte 7. A block that runs over the end keeps what fits, so aabb at offset 8 of nine bytes
  // stores only BB. A block that starts beyond the end refuses the whole text, including the good
  // block before it.
  const std::tuple<const char*, std::u16string, Bytes> cases[] = {
      {"two bytes", u"OFFSET=6&WIDTH=2&VALUE=beEF", {0, 1, 2, 3, 4, 5, 0xEF, 0xBE, 8}},
      {"two blocks", u"&OFFSET=0001&WIDTH=0001&VALUE=aa&OFFSET=8&WIDTH=1&VALUE=bb", {0, 0xAA, 2, 3, 4, 5, 6, 7, 0xBB}},
      {"more digits than the width", u"OFFSET=0&WIDTH=1&VALUE=aabb", {0xBB, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"over the end", u"OFFSET=8&WIDTH=2&VALUE=aabb", {0, 1, 2, 3, 4, 5, 6, 7, 0xBB}},
      {"then one beyond the end", u"OFFSET=0&WIDTH=1&VALUE=aa&OFFSET=9&WIDTH=1&VALUE=bb", before},
      {"no digits", u"OFFSET=0&WIDTH=1&VALUE=", before},
      {"no width", u"OFFSET=0&VALUE=aa", before},
  };
  auto& driver = Load(before);
  for (const auto& [name, results, expected] : cases) {
    // Each case starts from the same bytes, as the copy would otherwise keep the result of the one
    // before.
    Must(SetCachedBytes(DataIndex(), 0, before));
    // An expected value equal to before marks a text that must be refused, so one comparison
    // covers both the status and the outcome.
    WhileCalled(driver, [&] { EXPECT_EQ(IsError(Store(results)), expected == before) << name; });
    EXPECT_EQ(WorkingData(), expected) << name;
  }
  EXPECT_EQ(driver.Stores["Data"], before);
}

TEST_F(WorkingCopy, IsRetrievedWithItsEditsAndWithoutAHeader) {
  auto& driver = Load({1, 0xAB});
  Must(SetQuestionNumber(QuestionOf(1), 2));
  WhileCalled(driver, [] {
    // The edited 02 is at offset 0 and AB at offset 1, and the value is written with the highest
    // byte first.
    const std::u16string expected = u"OFFSET=0&WIDTH=2&VALUE=ab02";
    size_t size = 0;
    EXPECT_EQ(BrowserCallback(nullptr, nullptr, nullptr, true, nullptr, nullptr), Status::InvalidParameter);
    // A size of 0 fails but is replaced by the size needed, which the calls below then use. With
    // enough room, a null buffer is an invalid parameter.
    EXPECT_EQ(BrowserCallback(nullptr, &size, nullptr, true, nullptr, nullptr), Status::BufferTooSmall);
    ASSERT_EQ(size, sim::BytesWithTerminator(expected).size());
    EXPECT_EQ(BrowserCallback(nullptr, &size, nullptr, true, nullptr, nullptr), Status::InvalidParameter);

    std::vector<char16_t> results(size / sizeof(char16_t), u'?');
    Must(BrowserCallback(nullptr, &size, results.data(), true, &Data.Vendor, Data.Name));
    EXPECT_EQ(results.data(), expected);
  });
}

TEST_F(WorkingCopy, IsOpenOnlyWhileADriverIsCalledAlsoAfterANestedCall) {
  auto& driver = Load({1, 2});
  Bytes value(2);
  WhileCalled(driver, [&] {
    // The end of the inner call must not close the copy for the outer one, which still reads and
    // writes below.
    WhileCalled(driver, [] {});
    EXPECT_EQ(HiiGetBrowserData(Data, std::span{value}.first(1)), Status::BufferTooSmall);
    Must(HiiGetBrowserData(Data, value));
    EXPECT_THAT(value, ElementsAre(1, 2));
    Must(HiiSetBrowserData(Data, Bytes{3, 4}));
  });

  // The callback is over, so both ways of writing are refused, and the 3 and 4 written during it
  // remain.
  EXPECT_EQ(Store(u"OFFSET=0&WIDTH=1&VALUE=09"), Status::Unsupported);
  EXPECT_EQ(HiiSetBrowserData(Data, value), Status::Unsupported);
  EXPECT_THAT(WorkingData(), ElementsAre(3, 4));
}

TEST_F(WorkingCopy, ANameMeansTheCalledDriversOwnBufferStore) {
  const std::u16string nine = u"OFFSET=0&WIDTH=1&VALUE=09";
  // Question 2 lives in Plain, which is an EFI variable and not a buffer store, so a call for it
  // without a name has no store that it could write.
  auto& first = Load({1}, {EfiVarStore(2, StoreVendor, "Plain", 1), Action({.Id = 2, .Store = 2, .Flags = Callback})});
  // The second driver declares a store of the same name and GUID. Its byte must stay 1, which
  // shows that a name is looked up among the called driver's stores only.
  auto& second = Publish(FormSet(FormsetB, {VarStore(1, StoreVendor, "Data", 1), Form(1, {})}));
  second.Stores["Data"] = {1};
  Must(LoadSetupBrowserData());

  WhileCalled(
      first,
      [&] {
        EXPECT_EQ(Store(nine), Status::InvalidParameter);
        for (const VariableName unknown :
             {VariableName{u"Plain", StoreVendor}, {u"Data", FormsetA}, {nullptr, StoreVendor}}) {
          EXPECT_EQ(Store(nine, &unknown), Status::NotFound);
        }
        Must(Store(nine, &Data));
      },
      2);
  EXPECT_THAT(WorkingData(), ElementsAre(9));
  EXPECT_THAT(ToBytes(gVariableCache[Must(FindVariableByVarStoreId(1, second.Hii()))]), ElementsAre(1));
}

// As a driver's button that commits its page asks for the page's values.
TEST_F(WorkingCopy, WithoutANameAQuestionWithoutAStoreGetsTheFormSetsStore) {
  auto& driver = Load({1, 0xAB}, Action({.Id = 2, .Store = 0, .Flags = Callback}));
  Must(SetQuestionNumber(QuestionOf(1), 2));
  WhileCalled(
      driver,
      [] {
        const std::u16string expected = u"OFFSET=0&WIDTH=2&VALUE=ab02";
        // The filler makes a missing terminator show up, since the comparison reads up to the
        // first zero.
        std::vector<char16_t> results(64, u'?');
        size_t size = results.size() * sizeof(char16_t);
        Must(BrowserCallback(nullptr, &size, results.data(), true, nullptr, nullptr));
        EXPECT_EQ(results.data(), expected);
      },
      2);
}

TEST_F(WorkingCopy, OfAVariableThatStartedFromItsDefaultsHasTheDeclaredSize) {
  auto& driver = Load(Bytes(4), Numeric({.Id = 2}).With(Default(0, 7)));
  // With its store gone the driver cannot supply values, so loading again builds the copy from the
  // defaults, here 7 at offset 0.
  driver.Stores.clear();
  Must(LoadSetupBrowserData());

  // The write reaches bytes 2 and 3, where no question lies, so it fails if the copy is only as
  // long as its questions need.
  WhileCalled(driver, [] { Must(Store(u"OFFSET=2&WIDTH=2&VALUE=0102")); });
  EXPECT_THAT(WorkingData(), ElementsAre(7, 0, 2, 1));
}

class FormSubmit : public FormsTest {
 protected:
  // Page 2 has two questions and leads to page 3, which leads back. Page 1 is apart. All are edited.
  FormSubmit() {
    // Questions 1 to 4 become 11 to 14 at offsets 0 to 3. Question 5 lies far past the five bytes
    // and is left alone. The members below are initialized before this body runs, so the forms are
    // already loaded.
    for (const QuestionId id : {1, 2, 3, 4}) Must(SetQuestionNumber(QuestionOf(id), 10 + id));
  }

  FakeFormsDriver& driver_ =
      LoadForms(Bytes(5), {Form(1, {Numeric({.Id = 1}), Ref(2)}),
                           Form(2, {Numeric({.Id = 2, .Offset = 1}), Ref(3), Numeric({.Id = 3, .Offset = 2}),
                                    Numeric({.Id = 5, .Offset = 0xFFFF}, 8)}),
                           Form(3, {Ref(2), Numeric({.Id = 4, .Offset = 3})})});
  // Has to follow driver_, which its initializer uses.
  Bytes& stored_ = driver_.Stores["Data"];
};

TEST_F(FormSubmit, StoresThePagesEditsAndLeavesOthersPending) {
  // The driver changes a byte of its own when it is stored to. The copy must show that byte
  // afterwards, so a submit also reads back.
  driver_.OnStored = [&](const std::string&) {
    ++stored_[4];
    return Status::Success;
  };
  Must(SubmitPageValues(2).Error);

  // Page 2 leads to page 3, so 14 is stored as well. Nothing leads from there to page 1, and its
  // 11 stays pending.
  EXPECT_THAT(stored_, ElementsAre(0, 12, 13, 14, 1));
  EXPECT_THAT(WorkingData(), ElementsAre(11, 12, 13, 14, 1));
}

TEST_F(FormSubmit, DiscardingRestoresOnlyThePagesQuestions) {
  Must(CopyPageValuesToCache(2));

  EXPECT_THAT(WorkingData(), ElementsAre(11, 0, 0, 0, 0));
  EXPECT_EQ(CopyPageValuesToCache(MainPage), Status::NotFound);
}

TEST_F(FormSubmit, ShortOfMemoryNoEditIsLost) {
  ForEachFailingAllocation([&] {
    // An earlier round may have stored its values. The edits themselves are not made again, so
    // every round relies on the one before having kept them.
    std::ranges::fill(stored_, 0);
    const Status status = SubmitPageValues(2).Error;
    EXPECT_THAT(WorkingData(), ElementsAre(11, 12, 13, 14, 0));
    if (!IsError(status)) EXPECT_THAT(stored_, ElementsAre(0, 12, 13, 14, 0));
  });
}

using LongFormSubmit = FormsTest;

TEST_F(LongFormSubmit, ReachesEveryPageAndReportsTheFirstFailure) {
  constexpr uint16_t PageCount = 70;
  const VariableName plain{u"Plain", StoreVendor};
  sim::PutVariable(plain, Bytes{0});
  Ifr forms = EfiVarStore(2, StoreVendor, "Plain", 1);
  // Forms 1 to 69 each hold just a link to the next, so the questions on form 70 are reached only
  // by following the whole chain.
  for (uint16_t form = 1; form < PageCount; ++form) forms += Form(form, Ref(form + 1));
  forms += Form(PageCount, {Numeric({.Id = 1, .Store = 2}), Numeric({.Id = 2})});
  auto& driver = LoadForms({0}, forms);
  for (const QuestionId id : {1, 2}) Must(SetQuestionNumber(QuestionOf(id), 5));

  // The write of Plain fails, yet Data must still be stored and the error reported. The second
  // submit then stores the value that was left pending.
  sim::gVariableWrites.FailNth(1);
  EXPECT_EQ(SubmitPageValues(1).Error, Status::DeviceError);
  EXPECT_THAT(driver.Stores["Data"], ElementsAre(5));
  Must(SubmitPageValues(1).Error);
  EXPECT_THAT(sim::VariableValue(plain), ElementsAre(5));
}

}  // namespace
}  // namespace tavrel
