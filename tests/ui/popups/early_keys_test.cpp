// Which of the keys typed around the moment that a modal object is drawn reach it.
#include <random>

#include "tests/support/machine_test.h"
#include "uefi/boot_services.h"
#include "ui/graphics_session.h"
#include "ui/ui_object.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

constexpr char16_t Last = u'~';  // Typed after all the others; it ends the object.

// Notes each key that it gets, and when the wait before it began and when it was first drawn.
class KeyRecorder : public UiObject {
 public:
  Status Draw() override {
    if (!drawnAt) drawnAt = sim::Now();
    return Status::Success;
  }

  Response HandleAction(Action& action) override {
    if (!action.IsKey()) return Response::Ignored;
    if (action.Key.Character == Last) return Response::Finished;
    received.push_back(action.Key.Character);
    return Response::Consumed;
  }

  std::u16string received;
  sim::Duration waitBegan{};
  std::optional<sim::Duration> drawnAt;
};

std::string Ascii(std::u16string_view text) { return {text.begin(), text.end()}; }

struct TypedKey {
  char16_t Character;
  sim::Duration At;  // Since the wait began.
};

// Keys at random moments of the wait and after it, each far enough from the others for the reader to take it alone,
// and none so close to the end of the wait that it could be either side of the drawing.
std::vector<TypedKey> RandomKeys(std::mt19937& random, sim::Duration wait) {
  constexpr sim::Duration Gap = 200ms;
  std::uniform_int_distribution<int> steps{1, 12};
  std::vector<TypedKey> keys;
  sim::Duration at = 0ms;
  for (char16_t character = u'a'; character <= u'z'; ++character) {
    at += Gap * steps(random) / 4 + Gap;
    if (at > wait - Gap && at < wait + Gap) at = wait + Gap;
    keys.push_back({character, at});
  }
  return keys;
}

class EarlyKeys : public MachineTest {
 protected:
  // The object comes up once the wait is over, as a box after a server's answer does.
  KeyRecorder& RunAfterWait(sim::Duration wait, const std::vector<TypedKey>& keys, Opened opened) {
    recorder_ = std::make_unique<KeyRecorder>();
    KeyRecorder& recorder = *recorder_;
    const auto lastAt = keys.empty() ? wait : std::max(wait, keys.back().At);
    if (!std::exchange(started_, true)) Must(StartDriver());
    sim::Start([&, wait, keys, lastAt, opened] {
      const GraphicsSession screen;
      Must(screen.Started());
      recorder.waitBegan = sim::Now();
      for (const TypedKey& key : keys) sim::After(key.At, [key] { sim::QueueKey(key.Character); });
      sim::After(lastAt + 1s, [] { sim::QueueKey(Last); });
      gBS->Stall(std::chrono::duration_cast<std::chrono::microseconds>(wait).count());
      Must(RunModal(recorder, opened));
    });
    EXPECT_EQ(sim::RunToEnd(), sim::State::Returned);
    return recorder;
  }

 private:
  std::unique_ptr<KeyRecorder> recorder_;
  bool started_ = false;
};

// Whatever the moments, none of the keys typed during the wait reaches the object, and every one typed after it was
// drawn does.
TEST_F(EarlyKeys, AfterAWaitOnlyKeysTypedOnceItIsDrawnReachIt) {
  for (const unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random{seed};
    const sim::Duration wait = std::chrono::milliseconds{std::uniform_int_distribution<int>{1000, 6000}(random)};
    const auto keys = RandomKeys(random, wait);
    const KeyRecorder& recorder = RunAfterWait(wait, keys, Opened::AfterWait);
    ASSERT_TRUE(recorder.drawnAt);
    std::u16string expected;
    for (const TypedKey& key : keys) {
      if (recorder.waitBegan + key.At > *recorder.drawnAt) expected += key.Character;
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), keys.size()) << "no key was typed during the wait";
    EXPECT_EQ(Ascii(recorder.received), Ascii(expected));
  }
}

// After the user's own key, a key typed ahead is for the object that it opens.
TEST_F(EarlyKeys, AfterAKeyAKeyTypedAheadReachesIt) {
  const KeyRecorder& recorder = RunAfterWait(100ms, {{u'a', 50ms}, {u'b', 600ms}}, Opened::ByKey);
  EXPECT_EQ(Ascii(recorder.received), "ab");
}

}  // namespace
}  // namespace tavrel
