#include "core/browser/all_values.h"

#include "core/browser/callbacks.h"
#include "core/forms/package_changes.h"
#include "core/variables/question_value.h"
#include "tests/core/forms/forms_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using testing::ElementsAre;

using AllValues = FormsTest;

size_t Routes(const FakeFormsDriver& driver) {
  return std::ranges::count_if(driver.Requests, [](const std::u16string& text) { return text.contains(u"VALUE="); });
}

// Some drivers cannot give back at once what they have just stored; others answer an error for the part of a store
// that they cannot take, and store the rest.
enum class Driver { Sound, NoReadBack, PartlyStores };

TEST_F(AllValues, AValueChangedBackAfterASaveIsStoredAgain) {
  for (const Driver kind : {Driver::Sound, Driver::NoReadBack, Driver::PartlyStores}) {
    SCOPED_TRACE(std::to_underlying(kind));
    Boot([&] {
      auto& driver = LoadForms({1}, Form(1, Numeric({.Id = 1})));
      bool justStored = false;
      driver.Refuse = [&](const std::string&, bool write) {
        const bool refused = !write && std::exchange(justStored, false) && kind == Driver::NoReadBack;
        justStored |= write;
        return refused ? Status::DeviceError : Status::Success;
      };
      driver.OnStored = [&](const std::string&) {
        return kind == Driver::PartlyStores ? Status::ProtocolError : Status::Success;
      };
      for (const uint8_t value : {2, 1}) {
        Must(SetQuestionNumber(QuestionOf(1), value));
        EXPECT_EQ(StoreAllValues().Error, Status::Success);
        EXPECT_THAT(driver.Stores["Data"], ElementsAre(value));
      }
      driver.Requests.clear();
      EXPECT_EQ(StoreAllValues().Error, Status::Success);
      EXPECT_EQ(Routes(driver), 0);
    });
  }
}

TEST_F(AllValues, DefaultsLeaveWhatNoDefaultCoversAsItIsStoredNow) {
  auto& driver = LoadForms({1, 1}, Form(1, {Numeric({.Id = 1}).With(Default(0, 5)), Numeric({.Id = 2, .Offset = 1})}));
  Must(SetQuestionNumber(QuestionOf(1), 2));
  Must(SetQuestionNumber(QuestionOf(2), 3));
  EXPECT_EQ(StoreAllValues().Error, Status::Success);
  LoadDefaults(gStdDefaultCache);
  EXPECT_THAT(WorkingData(), ElementsAre(5, 3));
  driver.Requests.clear();
  EXPECT_EQ(StoreAllValues().Error, Status::Success);
  EXPECT_THAT(driver.Stores["Data"], ElementsAre(5, 3));
}

TEST_F(AllValues, WhatADriverReportsIsNoEdit) {
  for (const bool edited : {false, true}) {
    Boot([&] {
      auto& driver =
          LoadForms({1, 1}, Form(1, {Numeric({.Id = 1, .Flags = Callback}), Numeric({.Id = 2, .Offset = 1})}));
      driver.OnCallback = [](const FakeFormsDriver::Call& call) {
        if (call.Action == uefi::BrowserAction::Retrieve) *static_cast<uint8_t*>(call.Value) = 7;
        return Status::Success;
      };
      InvokeAllCallbacks(uefi::BrowserAction::Retrieve);
      EXPECT_THAT(WorkingData(), ElementsAre(7, 1));
      if (edited) Must(SetQuestionNumber(QuestionOf(2), 2));
      EXPECT_EQ(StoreAllValues().Error, Status::Success);
      EXPECT_EQ(Routes(driver), edited ? 1 : 0) << edited;
      // A store is routed whole, so the report goes with the edit.
      EXPECT_THAT(driver.Stores["Data"], edited ? ElementsAre(7, 2) : ElementsAre(1, 1)) << edited;
    });
  }
}

TEST_F(AllValues, AStoreThatAChangedPackageAddsIsNoEdit) {
  const Ifr first = Form(1, Numeric({.Id = 1}));
  auto& driver = LoadForms({1}, first);
  driver.Stores["More"] = {4};
  driver.ReplaceForms(FormSet(FormsetA, {VarStore(1, StoreVendor, "Data", 1), VarStore(2, StoreVendor, "More", 1),
                                         first, Form(2, Numeric({.Id = 2, .Store = 2}))}));
  Must(ProcessHiiPackNotifications());
  EXPECT_EQ(StoreAllValues().Error, Status::Success);
  EXPECT_EQ(Routes(driver), 0);
}

}  // namespace
}  // namespace tavrel
