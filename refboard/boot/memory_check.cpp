// An example of a driver that talks to the user during POST, through the post manager's boxes.
#include "base/format.h"
#include "base/protocol.h"
#include "protocols/post_manager.h"
#include "refboard/boot/boot.h"
#include "refboard/form_ids.h"
#include "refboard/forms/messages.h"
#include "refboard/log.h"
#include "refboard/scenario.h"
#include "uefi/simple_text_input.h"

namespace tavrel::refboard {
namespace {

// The value that the message box stores in answer for Yes.
constexpr uint8_t Yes = 0;
constexpr size_t PercentPerStep = 2;
constexpr size_t MicrosecondsPerStep = 100'000;
constexpr size_t ResultSeconds = 2;

// Answers whether it ran to its end.
Result<bool> CheckMemory(const PostManagerProtocol& post, const String& title) {
  const String progress = TRY(BoardText(Message::MemoryCheckProgress));
  void* box = nullptr;
  // Only opening can fail the check. Errors of later updates are ignored, so that the loop always
  // reaches the call that closes the box.
  TRY(post.DisplayProgressBox(ProgressBoxStep::Open, title.CString(), u"", nullptr, 0, &box, nullptr));
  const auto cancelled = [](const BoxKey& key) { return uefi::ScanCode{key.ScanCode} == uefi::ScanCode::Escape; };
  BoxKey key{};
  // Runs for 0, 2, ... 100 percent, which is 51 steps of 0.1 seconds or about 5 seconds. Escape is
  // noticed after the stall of the step that read it, and still counts as a cancellation in the
  // last one.
  for (size_t percent = 0; percent <= 100 && !cancelled(key); percent += PercentPerStep) {
    // The number put into the text is 1 below 50 percent and 2 from there on. If formatting fails,
    // the bar moves on with an empty message.
    const String message = Format(progress, percent < 50 ? 1 : 2).ValueOr({});
    post.DisplayProgressBox(ProgressBoxStep::Update, nullptr, message.CString(), nullptr, percent, &box, &key);
    gBS->Stall(MicrosecondsPerStep);
  }
  post.DisplayProgressBox(ProgressBoxStep::Close, nullptr, nullptr, nullptr, 0, &box, nullptr);
  return !cancelled(key);
}

}  // namespace

Status OfferMemoryCheck(const PostManagerProtocol& post) {
  if (!ScenarioFlag("memory.changed")) return Status::Success;
  uint8_t answer = 0;
  Log("memory check offered");
  // Both texts are fetched before the box opens, so a missing one fails with nothing on the
  // screen. The title serves all three boxes.
  const String title = TRY(BoardText(Message::MemoryCheck));
  const String question = TRY(BoardText(Message::MemoryCheckQuestion));
  TRY(post.DisplayPostMsgBox(title.CString(), question.CString(), MessageBoxType::YesNo, &answer));
  // Declining is a normal outcome and shows no result box.
  if (answer != Yes) return Status::Success;
  const bool complete = TRY(CheckMemory(post, title));
  Log("memory check %a", complete ? "passed" : "skipped");
  const String result = TRY(BoardText(complete ? Message::MemoryCheckPassed : Message::MemoryCheckSkipped));
  return post.DisplayInfoBox(title.CString(), result.CString(), ResultSeconds, nullptr);
}

}  // namespace tavrel::refboard
