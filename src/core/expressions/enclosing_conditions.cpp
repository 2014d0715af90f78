#include "core/expressions/enclosing_conditions.h"

namespace tavrel {

EnclosingConditions::EnclosingConditions(Opcode outermost, Opcode enclosed) {
  std::array<int, MostLevels> openedAt;
  int depth = 0;
  for (Opcode opcode = outermost; opcode && opcode != enclosed; opcode = opcode.Next()) {
    if (IsCondition(opcode) && opcode.HasScope() && count_ < MostLevels) {
      openedAt[count_] = depth;
      conditions_[count_++] = opcode;
    }
    if (!enclosed && IsCheck(opcode)) return;
    depth += DepthChange(opcode);
    if (count_ > 0 && depth <= openedAt[count_ - 1]) --count_;
    if (depth <= 0) return;  // The outermost one has closed; later conditions are other statements'.
  }
}

}  // namespace tavrel
