/*
 * Drives text, password and number questions on a form with simulated keys and clicks, then checks
 * the stored bytes and the screen. Show opens the form with its strings and initial data; Enter
 * types a text and ends it with the Enter key, while Press sends single keys that may leave an
 * edit open. The driver's call log tells whether an entry counted as a change.
 */
#include "display/layers/screen.h"
#include "resources/string_ids.h"
#include "tests/ui/controls/controls_test.h"
#include "ui/graphics_session.h"
#include "ui/popups/popup_entry.h"

namespace tavrel {
namespace {

using TextEntry = ControlsTest;

TEST_F(TextEntry, AStringIsEditedAtItsCaret) {
  Show(vfr::StringField({.Id = 1, .Prompt = 2}, 0, 8), {u"Name"}, Field(u"abcdefgh", 8));
  EXPECT_TRUE(ScreenShows(u"abcdefgh"));
  // The first character typed replaces the old text. Eight are typed, but the last place is kept
  // for the terminator, so the 8 is dropped.
  Enter(u"+-=km 78");
  EXPECT_EQ(RowBytes(), Field(u"+-=km 7", 8));

  // Home keeps the text for editing. Delete takes the plus, Right and Backspace the minus, and the
  // second Backspace finds nothing before the caret. After x the text is "x=km 7"; End and
  // Backspace take the 7, y goes in before the space, and Down stores the result.
  Press({ScanCode::Home, ScanCode::Delete, ScanCode::Right, Backspace, Backspace, u'x', ScanCode::End, Backspace,
         ScanCode::Left, u'y', ScanCode::Down});
  EXPECT_EQ(RowBytes(), Field(u"x=kmy ", 8));

  Press({u'z', ScanCode::Escape});
  EXPECT_TRUE(ScreenShows(u"x=kmy"));
  // Nothing of the longer text stays behind the terminator.
  Enter(u"q");
  EXPECT_EQ(RowBytes(), Field(u"q", 8));
}

TEST_F(TextEntry, ALongStringScrollsAndAClickPlacesTheCaret) {
  const std::u16string text = u"BEGIN of a text that is much too long to fit END";
  // The checkbox comes first and has the focus, so the string shows its beginning until Down
  // reaches it. Offset 200 lies behind the 120 bytes of sixty characters.
  Show({vfr::Checkbox({.Id = 2, .Offset = 200, .Prompt = 3}), vfr::StringField({.Id = 1, .Prompt = 2}, 0, 60)},
       {u"Name", u"Other"}, Field(text, 60));
  EXPECT_TRUE(ScreenShows(u"BEGIN"));
  Press(ScanCode::Down);
  EXPECT_FALSE(ScreenShows(u"BEGIN"));
  const auto end = FindText(u"END");
  ASSERT_TRUE(end);
  // The left edge of END puts the caret before its E, and the next text is inserted there instead
  // of replacing the value.
  Click({end->X, end->Center().Y});
  Enter(u"_");
  EXPECT_EQ(RowBytes(), Field(u"BEGIN of a text that is much too long to fit _END", 60));
}

TEST_F(TextEntry, OnlyALeadingDirectiveMasks) {
  Show({vfr::StringField({.Id = 1, .Prompt = 2}, 0, 10), vfr::StringField({.Id = 2, .Offset = 20, .Prompt = 3}, 0, 10)},
       {u"\x1B{s#First", u"Second\x1B{s#"});
  Enter(u"hidden");
  Press(ScanCode::Down);
  Enter(u"plain");
  EXPECT_TRUE(ScreenShows(u"******"));
  EXPECT_FALSE(ScreenShows(u"hidden"));
  EXPECT_TRUE(ScreenShows(u"plain"));
}

TEST_F(TextEntry, ReadOnlyQuestionsStayAsTheyAre) {
  const auto question = [](uint16_t id) {
    return vfr::Question{.Id = id, .Offset = uint16_t(id * 20), .Flags = vfr::ReadOnly, .Prompt = 2};
  };
  Show({vfr::StringField(question(1), 0, 8), vfr::Password(question(2), 0, 8), vfr::Numeric(question(3)),
        vfr::OrderedList(question(4), 2, {vfr::Option(2, 1), vfr::Option(2, 2)})},
       {u"Fixed"});
  for (uint16_t id = 1; id <= 4; ++id) {
    ASSERT_EQ(Row().Record().Id, id);
    // On an editable password the first Enter would open the entry and the next two rounds would
    // give the same new password twice, so three rounds are enough to reveal a write.
    for (int round = 0; round < 3; ++round) Enter(u"1+");
    EXPECT_THAT(RowBytes(), testing::Each(0));
    Press(ScanCode::Down);
  }
}

TEST_F(TextEntry, APasswordIsChangedOnlyByWhoeverKnowsIt) {
  // The maximum's low byte is zero.
  Show(vfr::Password({.Id = 1, .Prompt = 2}, 3, 256), {u"Secret"}, Field(u"Old", 256));
  // These follow the Enter that opens the popup. They fail by letter case, by being empty, by two
  // characters where three are the minimum, and by a repeat that differs.
  const struct {
    std::vector<StringView> Entries;
    StringView Complaint;
  } refused[] = {
      {{u"old"}, u"Invalid Password"},
      {{u""}, u"Invalid Password"},
      {{u"Old", u"ab"}, u"Invalid Input Range"},
      {{u"Old", u"New", u"new"}, u"Invalid Password"},
  };
  for (const auto& [entries, complaint] : refused) {
    Press(sim::Enter);
    for (const StringView entry : entries) Enter(entry);
    EXPECT_TRUE(ScreenShows(complaint));
    Press(sim::Enter);
    EXPECT_EQ(RowBytes(), Field(u"Old", 256));
  }

  Click(Row().Bounds().Origin());
  // The umlaut and the tab are not taken into the field, so the repeat reads New and matches.
  for (const StringView entry : {u"Old", u"New", u"Ne\u00E4\tw"}) Enter(entry);
  EXPECT_EQ(RowBytes(), Field(u"New", 256));
  // The first empty entry is the Enter that opens the popup. After the old password, two empty
  // ones remove it, although the minimum is three.
  for (const StringView entry : {u"", u"New", u"", u""}) Enter(entry);
  EXPECT_THAT(RowBytes(), testing::Each(0));
  Press(sim::Enter);
  EXPECT_TRUE(ScreenShows(u"Create New Password"));
}

TEST_F(TextEntry, APasswordThatTheDriverRefusesIsNoSuccess) {
  Show(vfr::Password({.Id = 1, .Flags = vfr::Callback, .Prompt = 2}, 0, 8), {u"Secret"});
  driver_->OnCallback = [](const FakeFormsDriver::Call&) { return Status::AccessDenied; };
  for (const StringView entry : {u"", u"abc", u"abc"}) Enter(entry);
  EXPECT_TRUE(ScreenShows(u"could not be set"));
  EXPECT_THAT(RowBytes(), testing::Each(0));
}

TEST_F(TextEntry, AnEntryThatLeavesTheValueAsItWasIsNoChange) {
  const auto question = [](QuestionId id, uint16_t offset) {
    return vfr::Question{.Id = id, .Offset = offset, .Flags = vfr::Callback, .Prompt = StringId(id + 1)};
  };
  // Ten characters take bytes 0 to 19, the two-byte 42 starts at 20, the one-byte 99 at 22 and the
  // password at 23, matching the offsets below.
  Bytes data = Field(u"abc", 10);
  for (const Bytes& more : {Bytes{42, 0}, Bytes{99}, Field(u"Old", 8)})
    data.insert(data.end(), more.begin(), more.end());
  Show({vfr::StringField(question(1, 0), 0, 10),
        NumberQuestion(2, ifr::NumberDisplay::Unsigned, 0, 999, 1, question(2, 20)),
        NumberQuestion(1, ifr::NumberDisplay::Unsigned, 10, 20, 1, question(3, 22)),
        vfr::Password(question(4, 23), 0, 8)},
       {u"Name", u"Size", u"Level", u"Secret"}, data);

  const struct {
    QuestionId Question;
    std::vector<StringView> Entries;  // Each is typed and ended with Enter.
    bool Changes;
  } entries[] = {
      {1, {u""}, false},
      {1, {u"abc"}, false},
      {1, {u"abd"}, true},
      {2, {u""}, false},
      {2, {u"042"}, false},
      {2, {u"43"}, true},
      // What the field shows stands in for a value out of range, which the cache does not hold.
      {3, {u""}, true},
      {4, {u"", u"Old", u"Old", u"Old"}, false},
      {4, {u"", u"Old", u"New", u"New"}, true},
  };
  // Entries build on one another: once "abd" or 43 is stored, later rows start from that form.
  for (const auto& entry : entries) {
    const auto& [question, typed, changes] = entry;
    while (Row().Record().Id != question) Press(ScanCode::Down);
    driver_->Calls.clear();
    for (const StringView text : typed) Enter(text);
    using enum uefi::BrowserAction;
    const std::vector<std::pair<uefi::BrowserAction, uint16_t>> told{{Changing, question}, {Changed, question}};
    EXPECT_EQ(driver_->Calls, changes ? told : decltype(told){}) << "entry " << &entry - entries;
  }
  EXPECT_EQ(RowBytes(), Field(u"New", 8));
}

TEST_F(TextEntry, WhatADriverDrawsOverSetupGoesOnceItHasAnswered) {
  Show(vfr::StringField({.Id = 1, .Flags = vfr::Callback, .Prompt = 2}, 0, 10), {u"Gateway"});
  driver_->OnCallback = [](const FakeFormsDriver::Call& call) {
    // Its message on the console, as a driver shows one before it refuses.
    if (call.Action == uefi::BrowserAction::Changed) gST->ConOut->ClearScreen(gST->ConOut);
    return Status::Success;
  };
  Enter(u"1");
  // The screen is cleared in the second call, so without both calls the checks below would prove
  // nothing.
  ASSERT_EQ(driver_->Calls.size(), 2U);
  EXPECT_TRUE(ScreenShows(u"Gateway"));
  EXPECT_TRUE(DisplayShowsWhatWasDrawn());
}

TEST_F(TextEntry, AnUnchangedRefreshThatTheDriverHearsSendsNothing) {
  // Not focused, so that no caret blinks.
  Show({vfr::Checkbox({.Id = 2, .Offset = 1, .Prompt = 3}),
        NumberQuestion(1, ifr::NumberDisplay::Unsigned, 0, 99, 1, {.Id = 1, .Flags = vfr::Callback, .Prompt = 2})
            .With(vfr::Op(ifr::Op::Refresh, uint8_t{1}))},
       {u"Fan", u"Other"}, {42});
  sim::TakeBltLog();
  sim::RunFor(3s);
  // Shows that the refresh did run; otherwise an empty log would pass for the wrong reason.
  ASSERT_THAT(driver_->Calls, testing::Contains(std::pair{uefi::BrowserAction::Retrieve, uint16_t{1}}));
  const Rect clock = Theme->Frames.Clock.Inset(-64);  // The screen is sent in whole tiles.
  // The union equals the clock's area exactly when the call stays inside it.
  for (const sim::BltCall& call : sim::TakeBltLog()) EXPECT_EQ(clock.Union(call.Area), clock);
}

TEST_F(TextEntry, ThePopupWorksWithoutSetup) {
  ASSERT_EQ(StartDriver(), Status::Success);
  std::vector<std::u16string> answers;
  sim::Start([&] {
    const GraphicsSession screen;
    // The rounds end in turn by Enter on a text cut to six characters, by Enter after End has kept
    // the initial Name, by Escape and by a right click.
    for (int round = 0; round < 4; ++round) {
      const auto entry = PopupEntryString(Str::Language, 6, EntryKind::Plain, u"Name");
      answers.emplace_back(entry ? entry->Text() : u"(cancelled)");
    }
  });
  sim::Settle();
  Enter(u"12345678");
  Press({ScanCode::End, u's', sim::Enter});
  Press({u'x', ScanCode::Escape});
  RightClick({5, 5});
  EXPECT_THAT(answers, testing::ElementsAre(u"123456", u"Names", u"(cancelled)", u"(cancelled)"));
}

}  // namespace
}  // namespace tavrel
