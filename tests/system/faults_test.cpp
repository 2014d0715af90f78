// One allocation or one write fails, somewhere between power-on and the reset that follows a save.
#include "tests/support/setup_test.h"
#include "tests/system/effort.h"

namespace tavrel {
namespace {

class Faults : public SetupTest {
 protected:
  // The board has a setting that is not the default, which no failure may lose.
  Faults() {
    keepsChanges_ = true;
    Boot([&] {
      OpenSetup();
      GoTo(u"Advanced", {u"Power Management"});
      Choose(u"After Power Loss", u"Power On");
      ASSERT_EQ(SaveAndReset(), sim::State::Reset);
    });
    keepsChanges_ = false;
  }

  void FailInTurn(sim::FaultPoint& point, size_t samples) {
    Boot([&] {
      const size_t before = point.Count();
      ChangeAndSave(point);
      attempts_ = point.Count() - before;
      EXPECT_EQ(sim::CurrentState(), sim::State::Reset);
    });
    const size_t stride = IsThoroughRun() ? 1 : attempts_ / samples + 1;
    for (size_t n = 1, last = attempts_; n <= last && !HasFailure(); n += stride) {
      SCOPED_TRACE("with number " + std::to_string(n) + " failing");
      Boot([&] {
        point.FailNth(n);
        ChangeAndSave(point);
      });
    }
  }

 private:
  // Keys only, for any step can go astray: the first row of Main is the start page.
  void ChangeAndSave(sim::FaultPoint& point) {
    const SetupVariable before = StoredSetup();
    sim::Start([this] { std::ignore = sim::RunBoard(setup_); });
    sim::Settle();
    Press({ScanCode::Delete, u'+'});
    const bool struckEarlier = point.HasStruck();
    Press({ScanCode::F10, sim::Enter});
    point.StopFailing();
    EXPECT_NE(sim::CurrentState(), sim::State::Halted);

    SetupVariable after = StoredSetup();
    const bool stored = std::exchange(after.StartPage, before.StartPage) != before.StartPage;
    EXPECT_TRUE(SameBytes(BytesOf(after), BytesOf(before))) << "a stored setting is lost";
    if (sim::CurrentState() == sim::State::Reset && !struckEarlier)
      EXPECT_TRUE(stored) << "the save only seemed to work";
  }

  void TransferFromBoot(sim::Archive& archive) override {
    if (keepsChanges_) ServicesTest::TransferFromBoot(archive);
    archive(attempts_);
  }

  bool keepsChanges_;
  size_t attempts_ = 0;
};

TEST_F(Faults, OfAllocationsLoseNoSetting) { FailInTurn(sim::gAllocations, 40); }

TEST_F(Faults, OfVariableWritesLoseNoSetting) { FailInTurn(sim::gVariableWrites, 40); }

}  // namespace
}  // namespace tavrel
