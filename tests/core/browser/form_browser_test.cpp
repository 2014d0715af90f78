/*
 * Drives setup's form browser through a fake driver whose form set has a callback question, and
 * checks what each request from that callback does to the driver's stores, to the page on show and
 * to the way setup ends. A test installs its hook, OnCallback or OnRoute, before it edits, because
 * the hooks run while the keys are being handled. Edits stay out of driver_->Stores until a submit
 * or a save routes them there, so the tests compare that map with the page to tell a pending value
 * from a stored one.
 */
#include "core/browser/form_browser.h"

#include "base/scope.h"
#include "core/hii/strings.h"
#include "core/setup_run.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using namespace vfr;
using Request = uefi::BrowserActionRequest;
using sim::State;

constexpr Guid Vendor = "3F6A1D84-52C7-4B09-9E31-D07B8C4A2E65"_guid;

// The first page has one checkbox and leads to a second, whose checkbox has the callback.
class FormBrowser : public SetupTest {
 protected:
  // The ids count up from FirstString in the order of the string list given to the driver, so a
  // new id and its text must go in at the same position.
  enum : StringId { Card = FakeFormsDriver::FirstString, Outer, Details, Inner };

  FormBrowser() {
    Must(StartDriver());
    // Both boxes share the two bytes of store 1: Outer is byte 0 and Inner, on page 2, is byte 1.
    driver_.emplace(FormSet(Vendor,
                            {VarStore(1, Vendor, "Card", 2),
                             Form(1, {Checkbox({.Id = 1, .Prompt = Outer}), Ref(2, {.Store = 0, .Prompt = Details})}),
                             Form(2, Checkbox({.Id = 2, .Offset = 1, .Flags = Callback, .Prompt = Inner}), Details)},
                            Card),
                    std::vector<std::u16string>{u"Card", u"Outer", u"Details", u"Inner"});
    driver_->Stores["Card"] = {0, 0};
  }

  // Ticks both boxes; the driver answers the second with the request.
  void EditAndAsk(Request request, void (*toSecond)() = [] { Open(u"Details"); }) {
    // The request is captured by value because the hook stays in the driver after this function
    // has returned.
    driver_->OnCallback = [request](const FakeFormsDriver::Call& call) {
      if (call.Action == uefi::BrowserAction::Changed) *call.Request = request;
      return Status::Success;
    };
    ShowForms(*driver_);
    // Outer has the focus when the forms appear, so the first key ticks it. The second key comes
    // after toSecond has moved to Inner, and it is the one that runs the callback.
    Press(u'+');
    toSecond();
    Press(u'+');
  }

  static Status Send(std::vector<HiiHandle> handles) {
    return OwnFormBrowser.SendForm(nullptr, handles.data(), handles.size(), nullptr, 0, nullptr, nullptr);
  }

  std::optional<FakeFormsDriver> driver_;
};

TEST_F(FormBrowser, ShowsTheHandlesThatHaveFormsAndPutsThePriorityBack) {
  EXPECT_EQ(Send({}), Status::InvalidParameter);
  EXPECT_EQ(Send({gHiiHandle}), Status::NotFound);

  // The call lasts for as long as the forms are shown, so it runs under sim::Start, and the
  // expectations after it are reached only when the keys below have left the forms.
  sim::Start([&] {
    const TplScope raised{Tpl::Callback};
    // The handle that gave NotFound on its own does no harm beside one that has forms: it is
    // passed over, and the page that opens is the driver's.
    EXPECT_EQ(Send({gHiiHandle, driver_->Hii()}), Status::Success);
    // The priority has to be back at the raised level when SendForm returns, whatever level the
    // forms ran at.
    EXPECT_EQ(SetTpl(Tpl::Callback), Tpl::Callback);
  });
  sim::Settle();
  EXPECT_EQ(PageTitle(), u"Card");
  Press(ScanCode::Escape);
  EXPECT_EQ(AnswerYes(), State::Returned);
}

TEST_F(FormBrowser, ARequestToLeaveAFormStoresOrDiscardsItsEdits) {
  for (const auto& [request, kept] : {std::pair{Request::FormSubmitExit, 1}, {Request::FormDiscardExit, 0}}) {
    Boot([&] {
      EditAndAsk(request);
      EXPECT_EQ(PageTitle(), u"Card");
      // Only the second page is stored or discarded. Outer was ticked on the first page and is
      // still pending, so byte 0 stays 0 here and becomes 1 with the save below.
      EXPECT_THAT(driver_->Stores["Card"], testing::ElementsAre(0, kept));
      SaveAndReset();
      EXPECT_THAT(driver_->Stores["Card"], testing::ElementsAre(1, kept));
    });
  }
}

TEST_F(FormBrowser, AFormWhoseSettingsCannotBeReadSaysThatItStoredNothing) {
  driver_->OnCallback = [this](const FakeFormsDriver::Call& call) {
    if (call.Action == uefi::BrowserAction::Changed) {
      *call.Request = Request::FormSubmitExit;
      // The callback returns before its request is acted on, so the submit finds a driver that no
      // longer has the store.
      driver_->Stores.clear();
    }
    return Status::Success;
  };
  ShowForms(*driver_);
  Open(u"Details");
  Press(u'+');
  EXPECT_TRUE(ScreenShows(u"could not be saved"));
  Press(sim::Enter);
  // The failed submit does not leave the form, and the tick stays in place for another try.
  EXPECT_EQ(PageTitle(), u"Details");
  EXPECT_EQ(FocusedValue(), 1u);
}

// The driver's form shows a question of each of its two stores, and asks to store them once the second is changed.
TEST_F(FormBrowser, AFormSubmitThatStoresOnlyPartSaysWhatItLeftAndLeavingResets) {
  // The route hook refuses a configuration that contains this text, and by that tells the second
  // store from the first.
  constexpr std::u16string_view LinkStore = u"&NAME=004c0069006e006b&";
  const struct {
    bool CardRefuses;
    StringView Message;
    State Leaving;
  } cases[] = {
      {false, u"These changes could not be stored", State::Reset},
      {true, u"could not be saved", State::Returned},
  };
  for (const auto& [cardRefuses, message, leaving] : cases) {
    SCOPED_TRACE(cardRefuses);
    Boot([&] {
      // Outer and Inner now read Speed and Duplex. Details stays in the string list, though no
      // question uses it, because Inner is the fourth id.
      driver_.emplace(FormSet(Vendor,
                              {VarStore(1, Vendor, "Card", 1), VarStore(2, Vendor, "Link", 1),
                               Form(1, {Checkbox({.Id = 1, .Prompt = Outer}),
                                        Checkbox({.Id = 2, .Store = 2, .Flags = Callback, .Prompt = Inner})})},
                              Card),
                      std::vector<std::u16string>{u"Card", u"Speed", u"Details", u"Duplex"});
      driver_->Stores = {{"Card", {0}}, {"Link", {0}}};
      driver_->OnRoute = [&](const std::u16string& configuration) {
        return cardRefuses || configuration.contains(LinkStore) ? Status::DeviceError : Status::Success;
      };
      EditAndAsk(Request::FormSubmitExit, [] { Focus(u"Duplex"); });

      EXPECT_TRUE(ScreenShows(message));
      // The message names the question that was left only if something else was stored. Neither
      // prompt is found on the page behind the box.
      EXPECT_EQ(ScreenShows(u"Duplex"), !cardRefuses);
      EXPECT_FALSE(ScreenShows(u"Speed"));
      Press(sim::Enter);
      EXPECT_EQ(PageTitle(), u"Card");
      EXPECT_THAT(driver_->Stores["Card"], testing::ElementsAre(!cardRefuses));
      EXPECT_THAT(driver_->Stores["Link"], testing::ElementsAre(0));
      Press(ScanCode::Escape);
      // Once part of the form has reached the driver, leaving ends in a reset. If nothing was
      // stored, setup simply returns.
      EXPECT_EQ(AnswerYes(), leaving);
    });
  }
}

// The driver shows its message on the console, as a driver does before it refuses what it was sent.
TEST_F(FormBrowser, WhatADriverDrawsWhileItStoresIsGoneBeforeSetupSaysWhy) {
  driver_->OnRoute = [](const std::u16string&) {
    gST->ConOut->ClearScreen(gST->ConOut);
    return Status::InvalidParameter;
  };
  ShowForms(*driver_);
  Press(u'+');
  // A refused save must not reset the machine, so setup stays and waits with its message.
  EXPECT_EQ(SaveAndReset(), State::Idle);
  EXPECT_TRUE(ScreenShows(u"could not be saved"));
  EXPECT_TRUE(DisplayShowsWhatWasDrawn());
  // The page, blurred behind the box.
  EXPECT_TRUE(LooksLike("browser/box_after_driver_message"));
}

TEST_F(FormBrowser, ASaveRoutesBackOnlyAStoreThatWasChanged) {
  const auto routes = [this] {
    // Text that is routed to the driver carries VALUE=, while a request to read does not, so this
    // counts the writes alone.
    return std::ranges::count_if(driver_->Requests,
                                 [](const std::u16string& text) { return text.contains(u"VALUE="); });
  };
  for (const bool edit : {false, true}) {
    Boot([&] {
      ShowForms(*driver_);
      if (edit) Press(u'+');
      EXPECT_EQ(SaveAndReset(), State::Reset);
      EXPECT_EQ(routes(), edit ? 1 : 0);
      EXPECT_THAT(driver_->Stores["Card"], testing::ElementsAre(edit, 0));
    });
  }
}

TEST_F(FormBrowser, AStoreThatADiscardReadsAgainIsNotRoutedBack) {
  // The driver stores the change itself, and has the form show what it stored.
  driver_->OnCallback = [this](const FakeFormsDriver::Call& call) {
    if (call.Action == uefi::BrowserAction::Changed) {
      // The driver changes its own byte, so the box still shows 1 after the discard because it was
      // read again, not because the edit survived.
      driver_->Stores["Card"][1] = 1;
      *call.Request = Request::FormDiscard;
    }
    return Status::Success;
  };
  ShowForms(*driver_);
  Open(u"Details");
  Press(u'+');
  EXPECT_EQ(FocusedValue(), 1u);
  // Drops the requests made so far, so that the check below sees only what the save sends.
  driver_->Requests.clear();
  EXPECT_EQ(SaveAndReset(), State::Reset);
  EXPECT_FALSE(
      std::ranges::any_of(driver_->Requests, [](const std::u16string& text) { return text.contains(u"VALUE="); }));
  EXPECT_THAT(driver_->Stores["Card"], testing::ElementsAre(0, 1));
}

TEST_F(FormBrowser, ARequestToEndSetupAsksTheUser) {
  // Each row has the request, the title of the question, how setup ends on yes, and the bytes
  // stored then. These requests cover the whole form set, so Outer's byte changes along with
  // Inner's.
  const std::tuple<Request, StringView, State, Bytes> cases[] = {
      {Request::Submit, u"Save and Exit Setup", State::Returned, {1, 1}},
      {Request::Exit, u"Discard Changes and Exit", State::Returned, {0, 0}},
      {Request::Reset, u"Discard Changes and Exit", State::Reset, {0, 0}},
  };
  for (const auto& [request, title, end, stored] : cases) {
    SCOPED_TRACE(std::to_underlying(request));
    Boot([&] {
      EditAndAsk(request);
      EXPECT_TRUE(ScreenShows(title));
      // Escape declines, which must keep setup running and the edit as it was.
      EXPECT_EQ(Press(ScanCode::Escape), State::Idle);
      EXPECT_EQ(FocusedValue(), 1u);

      // Each change runs the callback and so asks again. The untick is asked about and declined,
      // then the box is ticked once more, which leaves the value at 1 and a question open for
      // AnswerYes.
      Press({u'-', ScanCode::Escape, u'+'});
      EXPECT_EQ(AnswerYes(), end);
      EXPECT_EQ(driver_->Stores["Card"], stored);
    });
  }
}

}  // namespace
}  // namespace tavrel
