/*
 * Calls the list popup as another driver would and checks the status and the index it hands back.
 * Open resets the index to a marker and returns when the popup waits or the call has ended.
 */
#include "core/hii/strings.h"
#include "core/post_state.h"
#include "post/post_manager.h"
#include "resources/string_ids.h"
#include "tests/support/machine_test.h"

namespace tavrel {
namespace {

using uefi::ScanCode;

class ListPopup : public MachineTest {
 protected:
  static constexpr uint16_t Untouched = 7777;

  sim::State Open() {
    chosen_ = Untouched;
    sim::Start([this] {
      status_ =
          gPostManager.DisplayPostListPopup(gHiiHandle, Str::SelectDisk, 0, items_.data(), items_.size(), &chosen_);
    });
    return sim::Settle();
  }

  std::vector<SelectionItem> items_{300, SelectionItem{.Text = Str::Files}};
  Status status_ = Status::Success;
  uint16_t chosen_ = 0;
};

TEST_F(ListPopup, AnswersAnotherDriverWithItsOwnIndex) {
  Must(StartDriver());
  Open();
  // Before the boot manager is ready the call is refused without waiting for a key.
  EXPECT_EQ(status_, Status::NotReady);

  gPostStatus = PostStatus::BootManagerReady;
  items_[1].Flag = SelectionItem::LeftOut;
  Open();
  Press({ScanCode::Down, sim::Enter});
  // With item 1 left out, Down goes from item 0 to item 2. The answer is the place in the caller's
  // array, not the second visible row.
  EXPECT_EQ(chosen_, 2);

  Open();
  for (int page = 0; page < 23; ++page) Press(ScanCode::PageDown);
  Press(sim::Enter);
  EXPECT_EQ(status_, Status::Success);
  EXPECT_EQ(chosen_, 299);

  for (const size_t count : {3, 0}) {
    items_.resize(count);
    EXPECT_EQ(Open(), sim::State::Idle);
    EXPECT_EQ(Press(ScanCode::Escape), sim::State::Returned);
    EXPECT_EQ(status_, Status::Aborted);
    EXPECT_EQ(chosen_, Untouched);
  }
}

}  // namespace
}  // namespace tavrel
