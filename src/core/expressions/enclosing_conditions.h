#pragma once

#include "core/forms/opcode.h"

namespace tavrel {

// The conditions that are still open at an opcode, outermost first. Without an opcode, those up to the first check.
class EnclosingConditions {
 public:
  EnclosingConditions(Opcode outermost, Opcode enclosed);

  std::span<const Opcode> All() const { return std::span{conditions_}.first(count_); }

 private:
  // Deeper conditions are passed over.
  static constexpr size_t MostLevels = 50;

  std::array<Opcode, MostLevels> conditions_;
  size_t count_ = 0;
};

}  // namespace tavrel
