#pragma once

#include "base/event.h"
#include "ui/popups/progress_box.h"

namespace tavrel {

// The progress box of work that blocks for long, as inside a network driver: setup's clock runs on beside it, from a
// timer. So nobody else may draw while it is open; destroy it before showing a message.
class BusyBox : Pinned {
 public:
  // MessageBoxType::NoButtons gives one without a bar.
  static Result<Owned<BusyBox>> Open(StringView title, StringView message,
                                     MessageBoxType type = MessageBoxType::Progress);
  ~BusyBox();

  // Both cost nothing when that is already on show.
  void SetPercent(uint32_t percent);
  void SetMessage(StringView message);
  // For a transfer of untold length: the message, and how much has come so far.
  void SetReceived(uint64_t bytes);

 private:
  void Show(std::optional<StringView> message);

  Owned<ProgressBox> box_;
  String message_;
  uint32_t percent_ = 0;
  std::optional<uint64_t> receivedKilobytes_;
  Event timer_;
};

// 0 of nothing, and never above 100.
constexpr uint32_t PercentOf(uint64_t part, uint64_t whole) {
  return whole == 0 ? 0 : static_cast<uint32_t>(std::min(part, whole) * 100 / whole);
}

}  // namespace tavrel
