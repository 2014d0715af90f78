#include "refboard/mail/reply.h"

namespace tavrel::refboard {
namespace {

constexpr size_t CodeDigits = 3;

// A reply's code is 2xx to 5xx, of which the second digit is 0 to 5.
bool IsCodeDigit(size_t index, char character) {
  constexpr std::array<char, CodeDigits> Highest{'5', '5', '9'};
  constexpr std::array<char, CodeDigits> Lowest{'2', '0', '0'};
  return character >= Lowest[index] && character <= Highest[index];
}

bool IsTextCharacter(char character) { return character == '\t' || (character >= ' ' && character <= '~'); }

}  // namespace

Result<size_t> SmtpReply::Take(AsciiView piece) {
  size_t used = 0;
  while (used < piece.size() && !Ended()) TRY(Step(piece[used++]));
  return used;
}

Status SmtpReply::Step(char character) {
  if (++lineBytes_ > LongestLine) return Status::ProtocolError;
  switch (expect_) {
    case Expect::Code: return StepInCode(character);
    case Expect::Separator:
      // The last line may have no text at all.
      if (character == '\r') {
        last_ = true;
        expect_ = Expect::LineEnd;
      } else if (character == ' ' || character == '-') {
        last_ = character == ' ';
        expect_ = Expect::Text;
      } else {
        return Status::ProtocolError;
      }
      return Status::Success;
    case Expect::Text:
      if (character == '\r') {
        expect_ = Expect::LineEnd;
      } else if (!IsTextCharacter(character)) {
        return Status::ProtocolError;
      } else if (last_) {
        text_[textLength_++] = character;
      }
      return Status::Success;
    case Expect::LineEnd: return character == '\n' ? EndLine() : Status::ProtocolError;
    case Expect::Nothing: break;
  }
  return Status::ProtocolError;
}

Status SmtpReply::StepInCode(char character) {
  if (!IsCodeDigit(digits_, character)) return Status::ProtocolError;
  lineCode_ = static_cast<uint16_t>(lineCode_ * 10 + (character - '0'));
  if (++digits_ < CodeDigits) return Status::Success;
  // Every line of a reply has the same code.
  if (lines_ != 0 && lineCode_ != code_) return Status::ProtocolError;
  code_ = lineCode_;
  expect_ = Expect::Separator;
  return Status::Success;
}

Status SmtpReply::EndLine() {
  if (last_) {
    expect_ = Expect::Nothing;
    return Status::Success;
  }
  if (++lines_ == MostLines) return Status::ProtocolError;
  expect_ = Expect::Code;
  lineCode_ = 0;
  digits_ = 0;
  lineBytes_ = 0;
  return Status::Success;
}

}  // namespace tavrel::refboard
