#include "refboard/mail/reply.h"

using namespace tavrel;

namespace {

struct Outcome {
  bool Failed = false;
  bool Ended = false;
  size_t Used = 0;
  uint16_t Code = 0;
  std::string Text;
};

// Hands the bytes to a reader in pieces of the sizes that `nextSize` gives, until the reply ends or fails.
Outcome Read(AsciiView bytes, auto nextSize) {
  Outcome outcome;
  refboard::SmtpReply reply;
  while (outcome.Used < bytes.size() && !reply.Ended()) {
    const AsciiView piece = bytes.substr(outcome.Used, nextSize());
    const auto used = reply.Take(piece);
    if (!used) {
      outcome.Failed = true;
      return outcome;
    }
    if (*used > piece.size() || (*used < piece.size() && !reply.Ended())) __builtin_trap();
    outcome.Used += *used;
  }
  outcome.Ended = reply.Ended();
  if (outcome.Ended) {
    outcome.Code = reply.Code();
    outcome.Text.assign(reply.Text());
  }
  return outcome;
}

}  // namespace

// The first byte chooses how the rest, what a server sent, is split. Split or not, it must read the same; and a reply
// that is taken has a code of its kinds, a line the length that we allow, and nothing in its text but what prints.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t seed = data[0];
  const AsciiView bytes{reinterpret_cast<const char*>(data + 1), size - 1};
  const Outcome whole = Read(bytes, [&] { return bytes.size(); });
  uint32_t state = seed;
  const Outcome split = Read(bytes, [&] {
    state = state * 1103515245 + 12345;
    return size_t{1} + (state >> 16) % (seed % 16 + 1);
  });
  if (whole.Failed != split.Failed) __builtin_trap();
  if (whole.Failed) return 0;
  if (whole.Ended != split.Ended || whole.Used != split.Used || whole.Code != split.Code || whole.Text != split.Text) {
    __builtin_trap();
  }
  if (!whole.Ended) return 0;
  if (whole.Code < 200 || whole.Code > 559 || whole.Code % 100 > 59) __builtin_trap();
  if (whole.Text.size() > refboard::SmtpReply::LongestLine) __builtin_trap();
  for (const char character : whole.Text) {
    if (character != '\t' && (character < ' ' || character > '~')) __builtin_trap();
  }
  if (!bytes.substr(0, whole.Used).ends_with("\r\n")) __builtin_trap();
  const size_t lines = static_cast<size_t>(std::ranges::count(bytes.substr(0, whole.Used), '\n'));
  if (lines > refboard::SmtpReply::MostLines) __builtin_trap();
  return 0;
}
