// The board's reader of a mail server's replies, which the support request goes through.
#include <gtest/gtest.h>

#include "refboard/mail/reply.h"

namespace tavrel {
namespace {

using refboard::SmtpReply;

struct Read {
  bool Failed = false;
  size_t Used = 0;
  uint16_t Code = 0;
  std::string Text;
  bool operator==(const Read&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Read& read) {
    return read.Failed ? out << "refused" : out << read.Code << " \"" << read.Text << "\" of " << read.Used << " bytes";
  }
};

// The bytes in two pieces, cut at `cut`; the reply must have ended by their end.
Read ReadCut(std::string_view bytes, size_t cut) {
  SmtpReply reply;
  Read read;
  for (const std::string_view piece : {bytes.substr(0, cut), bytes.substr(cut)}) {
    if (reply.Ended()) break;
    const auto used = reply.Take(piece);
    if (!used) return {.Failed = true};
    read.Used += *used;
  }
  if (!reply.Ended()) return {.Failed = true};
  read.Code = reply.Code();
  read.Text = reply.Text();
  return read;
}

TEST(MailReply, IsReadStrictlyWhereverTheServerSplitsIt) {
  struct Case {
    std::string Bytes;
    Read Expected;
  };
  const std::string hundredLines = [] {
    std::string lines;
    for (int line = 0; line < 99; ++line) lines += "250-" + std::string(506, 'x') + "\r\n";
    return lines + "250 " + std::string(506, 'y') + "\r\n";
  }();
  const Case cases[] = {
      {"220 mail.example ready\r\n", {.Used = 24, .Code = 220, .Text = "mail.example ready"}},
      {"250-mail.example\r\n250-SIZE 1000\r\n250 HELP\r\nnext", {.Used = 43, .Code = 250, .Text = "HELP"}},
      {"354\r\n", {.Used = 5, .Code = 354}},
      {"451 Try\tlater\r\n", {.Used = 15, .Code = 451, .Text = "Try\tlater"}},
      {hundredLines, {.Used = hundredLines.size(), .Code = 250, .Text = std::string(506, 'y')}},
      {"250-" + std::string(507, 'x') + "\r\n250 OK\r\n", {.Failed = true}},  // A line of 513 bytes.
      {"220-" + hundredLines.substr(4), {.Failed = true}},                    // Two codes.
      {"250-a\r\n" + hundredLines, {.Failed = true}},                         // A hundred and one lines.
      {"220 ready\n", {.Failed = true}},
      {"220 ready\r\r\n", {.Failed = true}},
      {"220 r\x01"
       "eady\r\n",
       {.Failed = true}},
      {"220 r\xE9sum\xE9\r\n", {.Failed = true}},
      {"22O ready\r\n", {.Failed = true}},
      {"2200 ready\r\n", {.Failed = true}},
      {"160 no\r\n", {.Failed = true}},
      {"260 no\r\n", {.Failed = true}},
      {"220_ready\r\n", {.Failed = true}},
      {"451\tlater\r\n", {.Failed = true}},
      {" 220 ready\r\n", {.Failed = true}},
      {"220 ready", {.Failed = true}},  // Cut off.
  };
  for (const auto& [bytes, expected] : cases) {
    // Every cut of a short reply; of a long one, cuts that move along its lines.
    const size_t step = bytes.size() > 1024 ? 509 : 1;
    for (size_t cut = 0; cut <= bytes.size(); cut += step) {
      ASSERT_EQ(ReadCut(bytes, cut), expected) << bytes.substr(0, 40) << " cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace tavrel
