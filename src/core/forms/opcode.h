#pragma once

#include <compare>
#include <iterator>

#include "base/bytes.h"
#include "uefi/ifr.h"

namespace tavrel {

class OpcodeRange;

// A view of one opcode in a run of opcodes, or of none. Views come only from ValidateOpcodes, so walking them
// cannot leave the run. The null view has the code Op::None, no bytes and nothing after it.
class Opcode {
 public:
  constexpr Opcode() = default;
  explicit operator bool() const { return at_ != nullptr; }

  ifr::Op Code() const { return Header().Code; }
  template <std::same_as<ifr::Op>... Codes>
  bool Is(Codes... codes) const {
    return ((Code() == codes) || ...);
  }
  size_t Length() const { return Header().LengthAndScope & ifr::OpHeader::LengthMask; }
  bool HasScope() const { return (Header().LengthAndScope & ifr::OpHeader::ScopeBit) != 0; }
  ByteSpan Bytes() const { return {at_, Length()}; }

  // The opcode's fields; those that it is too short for read as zero.
  template <PlainData Layout>
  Layout As() const {
    return ReadPadded<Layout>(Bytes());
  }
  // The bytes that follow those fields: a name, a value or a list.
  template <PlainData Layout>
  ByteSpan Tail() const {
    return Bytes().subspan(std::min(sizeof(Layout), Length()));
  }

  // The opcode that follows, which is the first of the scope when one opens here. Null at the end of the run.
  Opcode Next() const { return Length() < static_cast<size_t>(end_ - at_) ? Opcode{at_ + Length(), end_} : Opcode{}; }
  // The END that closes this opcode's scope; the opcode itself when it has none.
  Opcode ScopeEnd() const;
  // The opcode that follows this one and its whole scope.
  Opcode AfterScope() const { return ScopeEnd().Next(); }

  // Everything between this opcode and its END, at any depth and with the inner ENDs.
  OpcodeRange Scope() const;
  // Only the opcodes that stand directly in the scope, without any END.
  OpcodeRange Children() const;
  // This opcode and all that follow it in the run.
  OpcodeRange Onward() const;
  // The first opcode of Scope() with that code, or null.
  Opcode FindInScope(ifr::Op code) const;

  // By position, for opcodes of one run.
  bool operator==(const Opcode& other) const { return at_ == other.at_; }
  std::strong_ordering operator<=>(const Opcode& other) const { return std::compare_three_way{}(at_, other.at_); }

 private:
  friend Result<Opcode> ValidateOpcodes(ByteSpan run);
  Opcode(const uint8_t* at, const uint8_t* end) : at_{at}, end_{end} {}

  ifr::OpHeader Header() const { return at_ != nullptr ? ifr::OpHeader{ifr::Op{at_[0]}, at_[1]} : ifr::OpHeader{}; }

  const uint8_t* at_ = nullptr;
  const uint8_t* end_ = nullptr;
};

// The first opcode of a run whose lengths add up and whose scopes all close; else Status::InvalidParameter.
// The bytes must outlive every view, and no length or scope bit may change.
Result<Opcode> ValidateOpcodes(ByteSpan run);

// A walk over opcodes. It is lazy, so leaving it early costs nothing, and it is its own iterator.
class OpcodeRange {
 public:
  enum class Walk : uint8_t { Scope, Children, Run };
  using value_type = Opcode;
  using difference_type = ptrdiff_t;

  OpcodeRange(Opcode first, Walk walk) : current_{first}, walk_{walk} {}

  OpcodeRange begin() const { return *this; }
  std::default_sentinel_t end() const { return {}; }

  Opcode operator*() const { return current_; }
  OpcodeRange& operator++();
  void operator++(int) { ++*this; }
  bool operator==(std::default_sentinel_t) const {
    return !current_ || (walk_ != Walk::Run && depth_ == 0 && current_.Is(ifr::Op::End));
  }

 private:
  Opcode current_;
  Walk walk_;
  ptrdiff_t depth_ = 0;
};

// Follows a walk, and knows the outermost scope of some kind that is open at its current opcode.
class OutermostScope {
 public:
  // To be called for each opcode in turn. The walk may step over whole scopes.
  void Pass(Opcode opcode, bool ofTheKind) {
    if (opener_ && opcode >= end_) opener_ = {};
    if (opener_ || !ofTheKind || !opcode.HasScope()) return;
    opener_ = opcode;
    end_ = opcode.ScopeEnd();
  }
  Opcode Get() const { return opener_; }

 private:
  Opcode opener_;
  Opcode end_;
};

// suppressif, grayoutif and disableif: the conditions that enclose statements.
inline bool IsVisibilityCondition(Opcode opcode) {
  return opcode.Is(ifr::Op::SuppressIf, ifr::Op::GrayOutIf, ifr::Op::DisableIf);
}

// inconsistentif and nosubmitif: the conditions that belong to a question.
inline bool IsCheck(Opcode opcode) { return opcode.Is(ifr::Op::InconsistentIf, ifr::Op::NoSubmitIf); }

inline bool IsCondition(Opcode opcode) { return IsVisibilityCondition(opcode) || IsCheck(opcode); }

inline bool IsForm(Opcode opcode) { return opcode.Is(ifr::Op::Form, ifr::Op::FormMap); }

// How the opcode changes the number of open scopes: 1, 0 or -1.
inline int DepthChange(Opcode opcode) { return opcode.HasScope() ? 1 : opcode.Is(ifr::Op::End) ? -1 : 0; }

}  // namespace tavrel
