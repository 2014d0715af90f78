#include "core/dynamic/clone.h"

#include "core/forms/question.h"

namespace tavrel {
namespace {

using ifr::Op;

constexpr ifr::OpHeader End{Op::End, sizeof(ifr::OpHeader)};

size_t Distance(Opcode from, Opcode to) { return to.Bytes().data() - from.Bytes().data(); }

// With the ENDs of the scopes that are still open after the last.
class OpcodeWriter {
 public:
  // Both ends are included.
  Status Copy(Opcode first, Opcode last) {
    for (Opcode opcode = first; opcode && opcode <= last; opcode = opcode.Next()) {
      TRY(bytes_.AppendAll(opcode.Bytes()));
      depth_ += DepthChange(opcode);
    }
    return Status::Success;
  }

  Status AddOption(const QuestionOption& option, ifr::ValueType type) {
    const ByteSpan value = BytesOf(option.Value).first(ValueTypeWidth(type));
    const auto length = static_cast<uint8_t>(sizeof(ifr::OneOfOption) + value.size());
    TRY(bytes_.AppendAll(BytesOf(ifr::OneOfOption{{Op::OneOfOption, length}, option.Text, 0, type})));
    return bytes_.AppendAll(value);
  }

  Result<Buffer> Finish() {
    for (; depth_ > 0; --depth_) TRY(bytes_.AppendAll(BytesOf(End)));
    return std::move(bytes_);
  }

 private:
  Buffer bytes_;
  int depth_ = 0;
};

Status SetComparedValue(MutableByteSpan copy, Opcode comparison, uint16_t value) {
  const size_t offset = comparison.Is(Op::EqIdVal) ? offsetof(ifr::EqIdVal, Value) : sizeof(ifr::EqIdList);
  return WriteAt(copy.first(comparison.Length()), offset, value);
}

}  // namespace

Result<ClonedControl> CloneControlOpcodes(const ControlRecord& original, const ConditionTarget& mark, uint16_t item,
                                          std::span<const QuestionOption> options) {
  const Opcode question = original.Question;
  if (!question || mark.Comparison > question || (!options.empty() && !question.HasScope())) return Status::Unsupported;

  OpcodeWriter out;
  TRY(out.Copy(original.Condition, options.empty() ? question.ScopeEnd() : question));
  for (const QuestionOption& option : options) TRY(out.AddOption(option, GetNumberType(question)));
  ClonedControl clone{original, TRY(out.Finish())};
  TRY(SetComparedValue(std::span{clone.Opcodes}.subspan(Distance(original.Condition, mark.Comparison)), mark.Comparison,
                       item));

  ControlRecord& record = clone.Record;
  record.Question = record.Condition = TRY(ValidateOpcodes(clone.Opcodes));
  while (Distance(record.Condition, record.Question) < Distance(original.Condition, question))
    record.Question = record.Question.Next();
  return clone;
}

}  // namespace tavrel
