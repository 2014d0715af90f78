// A mail server's reply, taken a piece at a time however the server split it.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// Read strictly, as RFC 5321 has it: every line ends with CR LF and begins with the same three digits, which all but
// the last line follow with a dash; the text is printable. A server that goes on and on is cut short.
class SmtpReply {
 public:
  static constexpr size_t LongestLine = 512;  // With its CR LF.
  static constexpr size_t MostLines = 100;

  // Answers how many of the bytes it used: all of them, or fewer once the reply has ended. Status::ProtocolError for
  // anything but a reply, and for one longer than we take.
  Result<size_t> Take(AsciiView piece);
  bool Ended() const { return expect_ == Expect::Nothing; }

  // Once it has ended: the code, from 200 to 599, and the text of the last line, for the log.
  uint16_t Code() const { return code_; }
  AsciiView Text() const { return {text_.data(), textLength_}; }
  // The first digit of the code, which tells how it went.
  char Kind() const { return static_cast<char>('0' + code_ / 100); }

 private:
  enum class Expect : uint8_t { Code, Separator, Text, LineEnd, Nothing };

  Status Step(char character);
  Status StepInCode(char character);
  Status EndLine();

  Expect expect_ = Expect::Code;
  uint16_t code_ = 0;
  uint16_t lineCode_ = 0;  // So far, on this line.
  size_t digits_ = 0;
  size_t lineBytes_ = 0;
  size_t lines_ = 0;
  bool last_ = false;
  std::array<char, LongestLine> text_{};
  size_t textLength_ = 0;
};

}  // namespace tavrel::refboard
