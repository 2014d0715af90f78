#include "core/forms/opcode.h"

namespace tavrel {

Result<Opcode> ValidateOpcodes(ByteSpan run) {
  const uint8_t* const end = run.data() + run.size();
  ptrdiff_t depth = 0;
  ByteSpan rest = run;
  do {
    if (rest.size() < sizeof(ifr::OpHeader)) return Status::InvalidParameter;
    const Opcode opcode{rest.data(), end};
    if (opcode.Length() < sizeof(ifr::OpHeader) || opcode.Length() > rest.size()) return Status::InvalidParameter;
    if (opcode.Is(ifr::Op::End) && (opcode.HasScope() || depth == 0)) return Status::InvalidParameter;
    depth += DepthChange(opcode);
    rest = rest.subspan(opcode.Length());
  } while (!rest.empty());
  if (depth != 0) return Status::InvalidParameter;
  return Opcode{run.data(), end};
}

Opcode Opcode::ScopeEnd() const {
  Opcode last = *this;
  for (ptrdiff_t depth = HasScope() ? 1 : 0; depth > 0; depth += DepthChange(last)) last = last.Next();
  return last;
}

OpcodeRange Opcode::Scope() const { return {HasScope() ? Next() : Opcode{}, OpcodeRange::Walk::Scope}; }

OpcodeRange Opcode::Children() const { return {HasScope() ? Next() : Opcode{}, OpcodeRange::Walk::Children}; }

OpcodeRange Opcode::Onward() const { return {*this, OpcodeRange::Walk::Run}; }

Opcode Opcode::FindInScope(ifr::Op code) const {
  for (const Opcode inner : Scope()) {
    if (inner.Is(code)) return inner;
  }
  return {};
}

OpcodeRange& OpcodeRange::operator++() {
  if (walk_ == Walk::Children) {
    current_ = current_.AfterScope();
  } else {
    depth_ += DepthChange(current_);
    current_ = current_.Next();
  }
  return *this;
}

}  // namespace tavrel
