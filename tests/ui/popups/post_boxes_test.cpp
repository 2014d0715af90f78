/*
 * Calls the message, progress and information boxes through the published protocol, as another
 * driver does, and checks answers, keys and pixels. Message boxes run inside a simulated action
 * because they wait for the user; progress and information boxes return at once, so those tests
 * move the time on by themselves. The screen is copied after the driver has started, and a closed
 * box has to give back exactly that picture.
 */
#include "base/protocol.h"
#include "display/graphics/console_graphics.h"
#include "display/layers/screen.h"
#include "protocols/post_manager.h"
#include "resources/string_ids.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

class PostBoxes : public SetupTest {
 protected:
  static constexpr Point Middle{512, 384};
  static constexpr uint8_t Untouched = 99;

  void SetUp() override {
    Must(StartDriver());
    post_ = LocateProtocol<PostManagerProtocol>();
    before_ = Visible();
  }

  static std::vector<Pixel> Visible() {
    std::vector<Pixel> pixels = sim::Screen().Pixels;
    // Keeps just the color bits, so a difference in the unused part of a pixel does not count as a
    // change.
    for (Pixel& pixel : pixels) pixel &= ColorBits;
    return pixels;
  }
  bool ScreenIsAsBefore() const { return Visible() == before_; }

  static void Show(const std::function<Status()>& box) {
    sim::Start([box] { EXPECT_EQ(box(), Status::Success); });
    sim::Settle();
  }

  // Resets both outputs first, so a test can tell a value written by this call from one left by
  // the last.
  Status ShowEx(MessageBoxType type, std::span<const StringId> options = {}, std::span<const BoxKey> hotKeys = {}) {
    button_ = Untouched;
    key_ = {};
    return post_->DisplayMsgBoxEx(u"Title", u"Message", u"Small print", 0, type, options.data(), options.size(),
                                  hotKeys.data(), hotKeys.size(), &button_, &key_);
  }

  // The caller keeps the box pointer between steps: Open fills it, and Update and Close need it.
  // The key is not reset here, so it stays until a step writes it.
  Status Progress(ProgressBoxStep step, void*& box, const char16_t* message = nullptr, size_t percent = 0) {
    return post_->DisplayProgressBox(step, u"Title", message, u"Footer", percent, &box, &key_);
  }

  const PostManagerProtocol* post_ = nullptr;
  std::vector<Pixel> before_;
  uint8_t button_ = Untouched;
  BoxKey key_{};
};

TEST_F(PostBoxes, AMessageKeepsItsKeysFromThePollAndLeavesTheScreenAsItWas) {
  Show([&] { return post_->DisplayPostMsgBox(u"Title", u"Go on?", MessageBoxType::YesNoDefaultNo, &button_); });
  EXPECT_TRUE(ScreenShows(u"Go on?"));
  MoveTo(FindText(u"Yes").value().Center());
  Press(ScanCode::Right);
  sim::RunFor(2s);
  EXPECT_EQ(Press(sim::Enter), sim::State::Returned);
  EXPECT_EQ(button_, 1);
  EXPECT_TRUE(ScreenIsAsBefore());
  EXPECT_EQ(gScreen, nullptr);
}

TEST_F(PostBoxes, OptionsHotKeysAndFooter) {
  static constexpr StringId Options[] = {Str::Yes, Str::No, Str::Apply, Str::Cancel, Str::Ok};
  static constexpr BoxKey HotKeys[] = {{.Character = u'x'}};
  // Five options are more than the box takes, and none at all is an invalid argument.
  EXPECT_EQ(ShowEx(MessageBoxType::Options, Options), Status::Unsupported);
  EXPECT_EQ(ShowEx(MessageBoxType::Options), Status::InvalidParameter);

  const auto four = [&] { return ShowEx(MessageBoxType::Options, std::span{Options}.first(4), HotKeys); };
  Show(four);
  Press({ScanCode::Right, ScanCode::Right, ScanCode::Right, ScanCode::Right, sim::Enter});
  EXPECT_EQ(button_, 3);
  Show(four);
  EXPECT_EQ(Click(FindText(u"Apply").value().Center()), sim::State::Returned);
  // The answer is the place in the options counted from zero: Apply is third, so 2.
  EXPECT_EQ(button_, 2);
  Show(four);
  // The hot key is a plain x, so x with Control and an unlisted y leave the box open.
  EXPECT_EQ(Press({sim::Key{u'x'}.WithControl(), u'y'}), sim::State::Idle);
  EXPECT_EQ(Press(u'x'), sim::State::Returned);
  // A hot key is reported through the key alone, and the button keeps its marker.
  EXPECT_EQ(button_, Untouched);
  EXPECT_EQ(key_.Character, u'x');

  Show([&] { return ShowEx(MessageBoxType::NoButtons); });
  EXPECT_TRUE(ScreenShows(u"Small print"));
  // Without buttons, a key that is no hot key closes the box too.
  EXPECT_EQ(Press(u'y'), sim::State::Returned);
  EXPECT_TRUE(ScreenIsAsBefore());
}

TEST_F(PostBoxes, ProgressAloneLooksAsTheWholeBoxDrawnAgain) {
  using enum ProgressBoxStep;
  void* box = nullptr;
  Must(Progress(Open, box, u"Copying"));
  Must(Progress(Update, box, u"Copying", 100));
  const std::vector<Pixel> whole = Visible();
  Must(Progress(Close, box));
  Must(Progress(Open, box, u"Copying"));
  // Without a message just the progress changes. Going through 40 to 100 must end in the same
  // pixels as the update that was given its message again.
  Must(Progress(Update, box, nullptr, 40));
  Must(Progress(Update, box, nullptr, 100));
  EXPECT_TRUE(Visible() == whole);
  Must(Progress(Close, box));
}

TEST_F(PostBoxes, ProgressFollowsItsCallerAndReportsAKey) {
  using enum ProgressBoxStep;
  void* box = nullptr;
  void* second = nullptr;
  // No box has been opened yet, so there is nothing to update.
  EXPECT_EQ(Progress(Update, box), Status::Unsupported);
  Must(Progress(Open, box, u"Starting"));
  Must(Progress(Update, box, u"Copying", 40));
  EXPECT_TRUE(ScreenShows(u"Copying") && ScreenShows(u"40%") && !ScreenShows(u"Starting"));
  sim::QueueKey(u'q');
  // The time lets the queued key be read, and the next update hands it over.
  sim::Advance(1s);
  // A percentage above 100 is shown as 100%, and a null message keeps the last text.
  Must(Progress(Update, box, nullptr, 150));
  EXPECT_TRUE(ScreenShows(u"Copying") && ScreenShows(u"100%"));
  EXPECT_EQ(key_.Character, u'q');
  Must(Progress(Close, box));
  EXPECT_TRUE(ScreenIsAsBefore());

  // The first box may close before the second.
  Must(Progress(Open, box, u"One"));
  Must(Progress(Open, second, u"Two"));
  Must(Progress(Close, box));
  Must(Progress(Update, second, nullptr, 70));
  EXPECT_TRUE(ScreenShows(u"70%"));
  Must(Progress(Close, second));
  EXPECT_EQ(gScreen, nullptr);
}

// Another driver's progress box hands it only the keys pressed once the box is drawn: one typed during the work
// before was not meant for it.
TEST_F(PostBoxes, ADriversProgressBoxHandsItNoKeyTypedBeforeItWasDrawn) {
  using enum ProgressBoxStep;
  void* box = nullptr;
  sim::QueueKey(u'q');
  Must(Progress(Open, box, u"Copying"));
  Must(Progress(Update, box, nullptr, 10));
  // The key typed before Open is dropped, not held back for a later update.
  EXPECT_EQ(key_.Character, 0);
  sim::QueueKey(u'r');
  sim::Advance(1s);
  Must(Progress(Update, box, nullptr, 20));
  EXPECT_EQ(key_.Character, u'r');
  Must(Progress(Close, box));
}

TEST_F(PostBoxes, InformationGoesByItsOwnTimerAndSparesWhatWasDrawnSince) {
  // This box is wider than the one that follows and has a timer of one second, while a time of
  // zero keeps the second box up even after a minute.
  Must(post_->DisplayInfoBox(u"First", u"A long message that makes this box wider than the next", 1, nullptr));
  Must(post_->DisplayInfoBox(u"Second", u"Stays", 0, nullptr));
  sim::Advance(1min);
  EXPECT_FALSE(ScreenIsAsBefore());

  EventHandle timer = nullptr;
  Must(post_->DisplayInfoBox(u"Third", u"Goes", 3, &timer));
  EXPECT_NE(timer, nullptr);
  FillScreenRect(Rect::At(Middle, {1, 1}), 0x123456);
  // The same pixel is changed in the expected picture, at 384 * 1024 + 512. Removing the box must
  // leave this newer pixel alone instead of putting the old one back.
  before_[Middle.Y * 1024 + Middle.X] = 0x123456;
  sim::Advance(2900ms);
  EXPECT_FALSE(ScreenIsAsBefore());
  // Together 3.1 seconds have passed, just beyond the box's three.
  sim::Advance(200ms);
  EXPECT_TRUE(ScreenIsAsBefore());
}

TEST_F(SetupTest, AnInformationBoxComesAndGoesInsideSetupToo) {
  OpenSetup();
  Must(LocateProtocol<PostManagerProtocol>()->DisplayInfoBox(u"Note", u"Something happened", 2, nullptr));
  sim::RunFor(1s);
  EXPECT_TRUE(ScreenShows(u"Something happened"));
  // After three seconds in all, the two-second box has gone.
  sim::RunFor(2s);
  EXPECT_FALSE(ScreenShows(u"Something happened"));
}

}  // namespace
}  // namespace tavrel
