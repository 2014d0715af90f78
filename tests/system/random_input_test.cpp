// Random keys and pointer events on every tab. The sanitizers and the simulator's strictness are the judges.
#include <random>

#include "tests/support/setup_test.h"
#include "tests/system/effort.h"

namespace tavrel {
namespace {

using enum ScanCode;

// The keys that lead somewhere come more often.
constexpr sim::Key Keys[] = {Down,       Down,       Down, Down,  Down,   Up,     Up,       sim::Enter, sim::Enter,
                             sim::Enter, sim::Enter, Left, Right, Escape, PageUp, PageDown, Home,       End,
                             Delete,     F1,         F5,   F7,    F9,     u'\t',  u'\t',    u'\b',      u'+',
                             u'-',       u' ',       u'0', u'9',  u'a',   u'.'};

// One walk for each tab, its events drawn from a seeded generator. A walk can end before its time,
// so the test starts further boots until enough events have been played.
class RandomInput : public SetupTest, public testing::WithParamInterface<StringView> {
 protected:
  // Until setup ends.
  void Wander(StringView tab, unsigned seed, size_t events) {
    random_.seed(seed);
    OpenSetup();
    GoTo(tab);
    // An event may leave setup or reset the board; done_ then stays below the number asked for.
    for (done_ = 0; done_ < events && sim::CurrentState() == sim::State::Idle && !HasFailure(); ++done_) Act();
  }

  size_t done_ = 0;

 private:
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }
  // Braces evaluate from left to right, so X is drawn before Y and the same seed gives the same
  // point.
  Point Somewhere() { return {Below(sim::Screen().Extent.Width), Below(sim::Screen().Extent.Height)}; }

  // Out of twenty draws fifteen press a key, two click, and one each moves the pointer, turns the
  // wheel by -2 to 2, or drags.
  void Act() {
    switch (Below(20)) {
      case 0: MoveTo(Somewhere()); break;
      case 1:
      case 2: Click(Somewhere()); break;
      case 3: Wheel(Below(5) - 2); break;
      case 4: Drag(Somewhere(), Somewhere()); break;
      default: Press(Keys[Below(std::size(Keys))]);
    }
  }

  // The count is all that outlives a boot, and the test's loop needs it once Boot has returned.
  void TransferFromBoot(sim::Archive& archive) override { archive(done_); }

  std::minstd_rand random_;
};

TEST_P(RandomInput, DoesNoHarm) {
  const size_t events = IsThoroughRun() ? 12'500 : 300;
  constexpr size_t MostInOneBoot = 150;
  sim::AddFileSystem(sim::AddDisk(sim::UsbStick()), u"STICK").Put(u"\\folder\\file.bin", Bytes(100));
  // The length keeps tabs with the same first letter apart: Main starts from 77 + 4000, Monitor
  // from 77 + 7000.
  unsigned seed = GetParam().front() + 1000 * GetParam().size();
  // If the first boot ends after 40 events, 260 of 300 are left for the next ones. The min keeps
  // the unsigned difference from wrapping round.
  for (size_t left = events; left > 0 && !HasFailure(); left -= std::min(left, done_)) {
    SCOPED_TRACE("seed " + std::to_string(++seed));
    Boot([&] { Wander(GetParam(), seed, std::min(left, MostInOneBoot)); });
  }
}

INSTANTIATE_TEST_SUITE_P(Tabs, RandomInput,
                         testing::Values(u"Main", u"Tuning", u"Advanced", u"Tools", u"Monitor", u"Security", u"Boot",
                                         u"Exit"),
                         [](auto info) { return std::string(info.param.begin(), info.param.end()); });

}  // namespace
}  // namespace tavrel
