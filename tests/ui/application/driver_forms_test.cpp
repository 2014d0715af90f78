// Another driver's forms, which can be as long and as odd as a test needs.
#include <set>
#include <string>

#include "base/format.h"
#include "base/protocol.h"
#include "core/post_state.h"
#include "display/layers/screen.h"
#include "display/pointer.h"
#include "display/theme/theme.h"
#include "tests/support/setup_test.h"
#include "uefi/form_browser2.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

using namespace vfr;
using namespace std::chrono_literals;
using sim::Enter;
using sim::State;

constexpr Guid Vendor = "6B0C3F52-91D4-4E0A-B7A3-5C2E8D41F906"_guid;
// Also the size of the variable store: the long page gives each row one byte.
constexpr uint16_t RowCount = 40;

// Builds a form set from whatever rows a test hands to Show and displays it as another driver's.
// Texts are collected through Add while the rows are built, and Show then passes them on together
// with the forms.
class DriverForms : public SetupTest {
 protected:
  explicit DriverForms(const std::string& screen = "1024x768") {
    setup_.Scenario = "screen = " + screen;
    Must(StartDriver());
  }

  // The id follows from the position: the first text gets FirstString, the second the number after
  // it. Texts may therefore only be appended, and one added after Show is not among those the
  // driver was built with.
  StringId Add(std::u16string text) {
    texts_.push_back(std::move(text));
    return static_cast<StringId>(FakeFormsDriver::FirstString + texts_.size() - 1);
  }
  // Two digits keep one name from being the start of another, as Row 1 would be of Row 10, which
  // would mislead ScreenShows.
  static std::u16string Numbered(StringView name, int number) {
    return std::u16string{StringView{Must(Format(u"%s %02d", name, number))}};
  }

  // The stored bytes go in before the forms are shown, so that the page opens with them. They
  // belong under the name that VarStore declares.
  void Show(const Ifr& items, Bytes stored = Bytes(RowCount)) {
    const StringId title = Add(u"Card");
    driver_.emplace(FormSet(Vendor, {VarStore(1, Vendor, "Card", RowCount), Form(1, items, title)}, title), texts_);
    driver_->Stores["Card"] = std::move(stored);
    ShowForms(*driver_);
  }

  // Of each four rows the second is grey and the third hidden.
  static bool TakesFocus(int row) { return row % 4 == 0 || row % 4 == 3; }
  void ShowLongPage() {
    Ifr rows;
    for (uint16_t row = 0; row < RowCount; ++row) {
      // Question ids start at 1, because UEFI reserves 0 for no question. FocusedRow takes the 1
      // off again.
      const Ifr box = Checkbox({.Id = uint16_t(row + 1), .Offset = row, .Prompt = Add(Numbered(u"Row", row))});
      rows += TakesFocus(row) ? box : row % 4 == 1 ? GrayOutIf({True(), box}) : SuppressIf({True(), box});
    }
    Show(rows);
  }

  // Valid only on the long page and with a control in focus, for neither is checked here.
  static int FocusedRow() {
    return gApplication->FocusedControl()->Record().Question.As<ifr::Question>().QuestionId - 1;
  }
  static void ExpectFocusInView() {
    ASSERT_NE(gApplication->FocusedControl(), nullptr);
    EXPECT_TRUE(TakesFocus(FocusedRow())) << FocusedRow();
    EXPECT_TRUE(ScreenShows(FocusedPrompt())) << FocusedRow();
  }

  std::vector<std::u16string> texts_;
  std::optional<FakeFormsDriver> driver_;
};

TEST_F(DriverForms, ALinkToFormsThatNoDriverOffersSaysSo) {
  constexpr Guid Absent = "EEEEEEEE-1111-4222-8333-444455556666"_guid;
  Show(FarRef({0, 0, Absent}, {.Id = 1, .Store = 0, .Prompt = Add(u"Elsewhere")}));
  Press(Enter);
  EXPECT_TRUE(ScreenShows(u"This page cannot be opened"));
  Press(Enter);
  EXPECT_FALSE(ScreenShows(u"This page cannot be opened"));
  EXPECT_EQ(FocusedPrompt(), u"Elsewhere");
}

TEST_F(DriverForms, KeysLandOnlyOnRowsThatTakeTheFocus) {
  ShowLongPage();
  EXPECT_FALSE(ScreenShows(u"Advanced"));
  EXPECT_TRUE(ScreenShows(u"Row 01"));
  EXPECT_FALSE(ScreenShows(u"Row 02"));

  std::set<int> visited;
  // Twenty of the forty rows take the focus, so forty presses leave room for those that merely
  // scroll. A set does not mind rows that are met twice.
  for (int step = 0; step < RowCount; ++step) {
    visited.insert(FocusedRow());
    Press(ScanCode::Down);
  }
  for (int row = 0; row < RowCount; ++row) EXPECT_EQ(visited.contains(row), TakesFocus(row)) << row;

  for (const ScanCode key :
       {ScanCode::Home, ScanCode::PageDown, ScanCode::PageDown, ScanCode::PageUp, ScanCode::Up, ScanCode::End}) {
    Press(key);
    ExpectFocusInView();
  }
  // Row 39 takes the focus, as 39 % 4 is 3, so End can land on the very last row.
  EXPECT_EQ(FocusedRow(), RowCount - 1);
  EXPECT_FALSE(ScreenShows(u"Row 00"));
}

TEST_F(DriverForms, ALongListScrollsAndItsChoiceIsStored) {
  Ifr options;
  for (int value = 0; value < 16; ++value) options += Option(Add(Numbered(u"Speed", value)), value);
  Show(OneOf({.Id = 1, .Prompt = Add(u"Link")}, options));
  Press(Enter);
  // Sixteen options do not fit the opened list, so the last comes into view only by scrolling.
  EXPECT_FALSE(ScreenShows(u"Speed 15"));
  Press({ScanCode::PageDown, ScanCode::Down});
  EXPECT_TRUE(ScreenShows(u"Speed 15"));
  Press(Enter);
  SaveAndReset();
  EXPECT_EQ(driver_->Stores["Card"][0], 15);
}

TEST_F(DriverForms, AnInvalidValueIsRepairedInItsFullWidth) {
  // Four bytes of 0xEE match neither option, so the value needs repair. The low 16 bits of 0x70000
  // are zero: cut to that width, Large would pass for the smaller value. The result has to be 5,
  // although Large is listed first.
  Show(OneOf({.Id = 1, .Prompt = Add(u"Size")}, {Option(Add(u"Large"), 0x70000, 4), Option(Add(u"Small"), 5, 4)}, 4),
       Bytes(RowCount, 0xEE));
  EXPECT_EQ(FocusedValue(), 5);
}

TEST_F(DriverForms, AOneOfWithoutTextsKeepsNoKey) {
  // A string id of 0 means no text. The row can neither be changed nor open a list, and must let
  // Escape through, which ends the form.
  Show(OneOf({.Id = 1, .Prompt = Add(u"Mute")}, {Option(0, 0), Option(0, 1)}));
  EXPECT_EQ(Press({u'+', Enter, ScanCode::Escape}), State::Returned);
  EXPECT_FALSE(gEnterSetup);
}

TEST_F(DriverForms, LongHelpScrolls) {
  std::u16string help;
  for (int line = 0; line < 60; ++line) help += Numbered(u"Line", line) + u"\r\n";
  Show(Checkbox({.Id = 1, .Prompt = Add(u"Explained"), .Help = Add(help)}));
  EXPECT_TRUE(ScreenShows(u"Line 00"));
  // Tab hands the keyboard to the help, so that Down scrolls its lines instead of moving between
  // rows.
  Press(u'\t');
  for (int line = 0; line < 60; ++line) Press(ScanCode::Down);
  EXPECT_TRUE(ScreenShows(u"Line 59"));
  EXPECT_FALSE(ScreenShows(u"Line 00"));
}

TEST_F(DriverForms, ARowTallerThanTheScreenDoesNoHarm) {
  std::u16string text;
  // 7,500 characters, used both as a subtitle and as a prompt, so that the focus has to cross one
  // tall row and land on another.
  for (int word = 0; word < 1500; ++word) text += u"word ";
  Show({Checkbox({.Id = 1, .Prompt = Add(u"First")}), Subtitle(Add(text)), Checkbox({.Id = 2, .Prompt = Add(text)})});
  EXPECT_EQ(Press({ScanCode::End, Enter, ScanCode::Escape, ScanCode::PageUp, ScanCode::Home}), State::Idle);
  EXPECT_EQ(FocusedPrompt(), u"First");
}

TEST_F(DriverForms, ACallbackMayWithdrawItsFormsButNotShowMore) {
  Show(Checkbox({.Id = 1, .Flags = Callback, .Prompt = Add(u"Leave")}));
  Status nested = Status::Success;
  driver_->OnCallback = [&](const FakeFormsDriver::Call& call) {
    // Changing is the one step that acts. Other calls for the same question pass through, so the
    // forms are withdrawn just once.
    if (call.Action != uefi::BrowserAction::Changing) return Status::Success;
    auto* browser = LocateProtocol<uefi::FormBrowser2>();
    const HiiHandle hii = driver_->Hii();
    // The browser is still busy with the outer SendForm and must refuse a second one. The handle
    // was fetched beforehand, while the forms were still registered.
    nested = browser->SendForm(browser, &hii, 1, nullptr, 0, nullptr, nullptr);
    driver_->Withdraw();
    return Status::Success;
  };
  Press(u'+');
  EXPECT_TRUE(ScreenShows(u"SendForm Unsupported"));
  // With its forms gone the page cannot go on, so closing the message ends the outer call.
  EXPECT_EQ(Press(Enter), State::Returned);
  EXPECT_EQ(nested, Status::Unsupported);
}

TEST_F(DriverForms, APageAtRestDrawsOnlyTheClock) {
  ShowLongPage();
  // Empties the log of what drawing the page has left there.
  sim::TakeBltLog();
  sim::RunFor(3s);
  const Rect clock = Theme->Frames.Clock.Inset(-64);  // The screen is sent in whole tiles.
  // The union equals the clock's area only if the drawn area lies wholly within it.
  for (const sim::BltCall& call : sim::TakeBltLog()) EXPECT_EQ(clock.Union(call.Area), clock);
}

class ByPointer : public testing::WithParamInterface<const char*>, public DriverForms {
 protected:
  ByPointer() : DriverForms{GetParam()} {}

  static Point Middle(StringView text) { return FindText(text).value().Center(); }
  // The width is the number before the x: stoi reads 1024 from "1024x768" and stops there.
  static void ExpectTheWantedScreen() { EXPECT_EQ(gScreen->Extent().Width, std::stoi(GetParam())); }
};

INSTANTIATE_TEST_SUITE_P(Screens, ByPointer, testing::Values("1024x768", "1920x1080"));

TEST_P(ByPointer, TheWheelAndTheThumbLandOnlyOnRowsThatTakeTheFocus) {
  ShowLongPage();
  ExpectTheWantedScreen();
  MoveTo(Middle(u"Row 00"));
  for (int row = 1; row < RowCount; ++row) {
    if (!TakesFocus(row)) continue;
    // A step may only bring a grey row into view.
    for (int steps = 0; steps < 2 && FocusedRow() != row; ++steps) Wheel(1);
    ASSERT_EQ(FocusedRow(), row);
  }
  EXPECT_TRUE(gApplication->FocusedControl()->Bounds().Contains(PointerPosition().value()));
  // Far more steps than there are rows to visit; the focus has to stop at the first.
  Wheel(-RowCount);
  EXPECT_EQ(FocusedRow(), 0);

  // The thumb is at the top of its track now, and at least a third as long.
  const Rect list = Theme->Frames.ItemList;
  // A quarter of the way down is inside a thumb that starts at the top and covers a third. Moving
  // it by a fifth of the height stops short of the end, so neither the first nor the last row is
  // in view.
  const Point thumb{list.Right() - 18, list.Y + list.Height / 4};
  const Point lower = thumb + Point{0, list.Height / 5};
  Drag(thumb, lower);
  ExpectFocusInView();
  EXPECT_FALSE(ScreenShows(u"Row 00"));
  EXPECT_FALSE(ScreenShows(u"Row 39"));
  // The pointer leaves the track sideways and runs past its end, and the drag must still carry the
  // list to the bottom.
  Drag(lower, {list.X, gScreen->Extent().Height - 1});
  ExpectFocusInView();
  EXPECT_TRUE(ScreenShows(u"Row 39"));
  Drag({thumb.X, list.Bottom() - list.Height / 4}, {thumb.X, 0});
  EXPECT_TRUE(ScreenShows(u"Row 00"));
}

TEST_P(ByPointer, EveryKindOfRowIsOperated) {
  const Ifr options{Option(Add(u"Slow"), 1), Option(Add(u"Quick"), 2)};
  // Byte 0 is Size, 1 is Pace, 2 and 3 are Order. Name takes 24 bytes from 4, as its twelve
  // characters have two bytes each, Secret begins right behind it at 28, and Switch has the last
  // byte.
  Bytes stored(RowCount);
  stored[0] = 42;
  stored[1] = 1;
  stored[2] = 2;
  stored[3] = 1;
  CopyBytes(std::span{stored}.subspan(4), BytesOfAll(StringView{u"left Hand"}));
  Show({Checkbox({.Id = 9, .Offset = 39, .Prompt = Add(u"Switch"), .Help = Add(u"About the switch")}),
        Numeric({.Id = 1, .Prompt = Add(u"Size")}), StringField({.Id = 2, .Offset = 4, .Prompt = Add(u"Name")}, 0, 12),
        OneOf({.Id = 3, .Offset = 1, .Prompt = Add(u"Pace"), .Help = Add(u"About the pace")}, options),
        OrderedList({.Id = 4, .Offset = 2, .Prompt = Add(u"Order")}, 2, options),
        Password({.Id = 5, .Offset = 28, .Prompt = Add(u"Secret")}, 0, 4)},
       stored);
  ExpectTheWantedScreen();

  // One click opens a one-of, beside its own help.
  Click(Middle(u"Pace"));
  EXPECT_TRUE(ScreenShows(u"About the pace"));
  Click(Middle(u"Quick"));

  // In a field the first click gives the focus, the second places the caret, and one elsewhere stores the text.
  const auto typeBefore = [&](StringView prompt, StringView shown, StringView typed) {
    Click(Middle(prompt));
    // The search is limited to the focused row, so that the same text elsewhere is not hit. Its
    // left edge puts the caret before it: 1 typed before 42 gives 142.
    const Rect place = FindText(shown, gApplication->FocusedControl()->Bounds()).value();
    Click({place.X, place.Center().Y});
    Type(typed);
  };
  typeBefore(u"Size", u"42", u"1");
  typeBefore(u"Name", u"Hand", u"-");

  const Point order = Middle(u"Order");
  // The first click only selects the list and the second begins the ordering, where the minus key
  // swaps the two entries. The saved 1, 2 in place of 2, 1 shows that the right click keeps the
  // new order.
  Click(order);
  EXPECT_FALSE(gApplication->FocusedControl()->IsCapturing());
  Click(order);
  Press(u'-');
  RightClick(order);

  DoubleClick(Middle(u"Secret"));
  // The new password and its confirmation, each ended by Enter.
  Type(u"ab\rab\r");

  SaveAndReset();
  const Bytes& saved = driver_->Stores["Card"];
  // Size is 142, Pace has gone from 1 to 2, and Order is reversed.
  EXPECT_EQ((Bytes{saved.begin(), saved.begin() + 4}), (Bytes{142, 2, 1, 2}));
  EXPECT_EQ(StringView{reinterpret_cast<const char16_t*>(&saved[4])}, u"left -Hand");
  EXPECT_EQ(saved[28], 'a');
}

}  // namespace
}  // namespace tavrel
