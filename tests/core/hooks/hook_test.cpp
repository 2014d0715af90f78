#include "core/hooks/hook.h"

#include "tests/support/support.h"

namespace tavrel {
namespace {

std::vector<int> gCalls;

template <int Number, bool Answer = false>
bool Record() {
  gCalls.push_back(Number);
  return Answer;
}

int Doubled(int key) { return key *= 2; }
int Recorded(int key) { return gCalls.emplace_back(key) + 1; }

class Hooks : public testing::Test {
 protected:
  Hooks() { gCalls.clear(); }
};

TEST_F(Hooks, EveryMemberRunsInOrderEvenAfterOneAnsweredTrue) {
  EXPECT_TRUE(CallHookForAny({1, Members<Record<3>, Record<1, true>, Record<2>>{}}));
  EXPECT_THAT(gCalls, testing::ElementsAre(3, 1, 2));
  EXPECT_FALSE(CallHookForAny({1, Members<Record<1>, Record<2>>{}}));
}

TEST_F(Hooks, TheLastMemberAnswersAndNoneSeesAnothersChanges) {
  EXPECT_EQ(CallHook(Hook<int(const int&)>{1, Members<Doubled, Recorded>{}}, 20), 21);
  EXPECT_THAT(gCalls, testing::ElementsAre(20));
  EXPECT_EQ(CallHook(Hook<int(const int&)>{1, Members<>{}}, 20), 0);
}

}  // namespace
}  // namespace tavrel
