/*
 * Builds IFR, the byte code of UEFI forms, from nested function calls that mirror the nesting of
 * the forms. An opcode starts with a header whose second byte holds both its length and its scope
 * bit. Helpers append fields and renew that length; With then adds the contents and an End opcode
 * and sets the bit. Fields therefore have to be complete before With is called: later ones would
 * land behind the End, and renewing the length would clear the bit.
 */
#include "tests/support/ifr_builder.h"

namespace tavrel::vfr {
namespace {

// Maps the widths 1, 2, 4 and 8 to the type numbers 0 to 3: 4 is binary 100, whose two trailing
// zeros give 2. Other widths have no type.
uint8_t TypeOfWidth(size_t width) { return std::countr_zero(width); }

// The machine is little-endian, so the low bytes come first: 0x1234 in width 2 gives 34 12. The
// span points into `value`, which has to live until the bytes are copied.
ByteSpan LowBytes(const uint64_t& value, size_t width) { return BytesOf(value).first(width); }

// Question opcodes share these leading fields in this order; what is special to one kind follows
// in `fields`.
Ifr QuestionOp(ifr::Op code, const Question& question, const auto&... fields) {
  return Op(code, question.Prompt, question.Help, question.Id, question.Store, question.Offset, question.Flags,
            fields...);
}

// One opcode with more fields at its end.
Ifr Extended(Ifr opcode, std::initializer_list<ByteSpan> fields) {
  for (const ByteSpan field : fields) opcode.Bytes.insert(opcode.Bytes.end(), field.begin(), field.end());
  // Cuts nothing off: at full size CutTo just renews the length in the header.
  return opcode.CutTo(opcode.Bytes.size());
}

// Names are stored as 8-bit characters with a closing zero, so "Main" adds 5 bytes.
Ifr Named(const Ifr& opcode, std::string_view name) { return Extended(opcode, {BytesOfAll(name), BytesOf('\0')}); }

// The type tells a reader how wide the three numbers after it are, so they must use the same
// width: in width 2 they add 6 bytes.
Ifr Ranged(ifr::Op code, const Question& question, size_t width, uint64_t minimum, uint64_t maximum) {
  const uint64_t step = 1;
  return Extended(QuestionOp(code, question, TypeOfWidth(width)),
                  {LowBytes(minimum, width), LowBytes(maximum, width), LowBytes(step, width)});
}

}  // namespace

Ifr::Ifr(std::initializer_list<Ifr> parts) {
  for (const Ifr& part : parts) *this += part;
}

// Puts opcodes side by side. No header changes, so the added ones become neighbors and not
// contents.
Ifr& Ifr::operator+=(const Ifr& more) {
  Bytes.insert(Bytes.end(), more.Bytes.begin(), more.Bytes.end());
  return *this;
}

Ifr Ifr::With(const Ifr& contents) const {
  Ifr scoped{*this, contents, Op(ifr::Op::End)};
  // Marks the first opcode in `*this`, so With is meant for a single one. Its length still covers
  // that opcode alone and not the contents, which end at the matching End.
  scoped.Bytes[offsetof(ifr::OpHeader, LengthAndScope)] |= ifr::OpHeader::ScopeBit;
  return scoped;
}

// The length has seven bits beside the scope bit, so it must stay below 128. Assigning the whole
// byte also clears the scope bit. A length beyond the present size fills up with zeros.
Ifr Ifr::CutTo(size_t length) const {
  Ifr cut = *this;
  cut.Bytes.resize(length);
  cut.Bytes[offsetof(ifr::OpHeader, LengthAndScope)] = length;
  return cut;
}

Ifr RawOp(ifr::Op code, std::initializer_list<ByteSpan> fields) {
  // The header goes in first, because renewing the length writes to its second byte. The outer
  // call then counts the fields too.
  return Extended(Extended({}, {BytesOf(ifr::OpHeader{code})}), fields);
}

Ifr FormSet(const Guid& id, const Ifr& contents, StringId title, StringId help) {
  return Op(ifr::Op::FormSet, id, title, help, uint8_t{0}).With(contents);
}

// Gives two separate opcodes without a scope, to be placed among the contents of a form set.
Ifr Classification(uint16_t formsetClass, uint16_t subclass) {
  return {Op(ifr::Op::Guid, Guid{}, ifr::Classification::Kind::Class, formsetClass),
          Op(ifr::Op::Guid, Guid{}, ifr::Classification::Kind::Subclass, subclass)};
}

Ifr Form(uint16_t id, const Ifr& contents, StringId title) { return Op(ifr::Op::Form, id, title).With(contents); }

Ifr FormMap(uint16_t id, const std::vector<ifr::FormMapMethod>& methods, const Ifr& contents) {
  // The number of methods varies and is not stored: a reader gets it from the length of the
  // opcode.
  return RawOp(ifr::Op::FormMap, {BytesOf(id), BytesOfAll(methods)}).With(contents);
}

Ifr VarStore(uint16_t id, const Guid& vendor, std::string_view name, uint16_t size) {
  return Named(Op(ifr::Op::VarStore, vendor, id, size), name);
}

// The id comes before the vendor here, while VarStore has them the other way round.
Ifr EfiVarStore(uint16_t id, const Guid& vendor, std::string_view name, uint16_t size, uint32_t attributes) {
  return Named(Op(ifr::Op::VarStoreEfi, id, vendor, attributes, size), name);
}

Ifr NameValueStore(uint16_t id, const Guid& vendor) { return Op(ifr::Op::VarStoreNameValue, id, vendor); }

Ifr Subtitle(StringId prompt) { return Op(ifr::Op::Subtitle, prompt, StringId{0}, uint8_t{0}); }

Ifr Text(StringId prompt, StringId help) { return Op(ifr::Op::Text, prompt, help, StringId{0}); }

Ifr ResetButton(uint16_t defaultId) { return Op(ifr::Op::ResetButton, StringId{0}, StringId{0}, defaultId); }

Ifr Checkbox(const Question& question, uint8_t flags) { return QuestionOp(ifr::Op::Checkbox, question, flags); }

Ifr Numeric(const Question& question, size_t width, uint64_t minimum, uint64_t maximum) {
  return Ranged(ifr::Op::Numeric, question, width, minimum, maximum);
}

Ifr OneOf(const Question& question, const Ifr& options, size_t width) {
  // The maximum is cut to the width, so width 1 stores 0xFF and the full range stays open. The
  // options, not the range, limit the choice.
  return Ranged(ifr::Op::OneOf, question, width, 0, UINT64_MAX).With(options);
}

Ifr OrderedList(const Question& question, uint8_t maximumEntries, const Ifr& options) {
  return QuestionOp(ifr::Op::OrderedList, question, maximumEntries, uint8_t{0}).With(options);
}

Ifr StringField(const Question& question, uint8_t minimumLength, uint8_t maximumLength) {
  return QuestionOp(ifr::Op::String, question, minimumLength, maximumLength, uint8_t{0});
}

Ifr Password(const Question& question, uint16_t minimumLength, uint16_t maximumLength) {
  return QuestionOp(ifr::Op::Password, question, minimumLength, maximumLength);
}

Ifr Date(const Question& question, ifr::ClockStorage storage) { return QuestionOp(ifr::Op::Date, question, storage); }

Ifr Time(const Question& question, ifr::ClockStorage storage) { return QuestionOp(ifr::Op::Time, question, storage); }

Ifr Action(const Question& question, StringId configuration) {
  return QuestionOp(ifr::Op::Action, question, configuration);
}

Ifr Ref(uint16_t formId, const Question& question) { return QuestionOp(ifr::Op::Ref, question, formId); }

// Shares its opcode with Ref but has more fields, so the length is what tells a reader that the
// target may lie in another form set or device.
Ifr FarRef(const ifr::RefValue& target, const Question& question) {
  return QuestionOp(ifr::Op::Ref, question, target.FormId, target.QuestionId, target.FormSetId, target.DevicePath);
}

Ifr Option(StringId text, uint64_t value, size_t width, uint8_t flags) {
  return Extended(Op(ifr::Op::OneOfOption, text, flags, TypeOfWidth(width)), {LowBytes(value, width)});
}

Ifr Default(uint16_t defaultId, uint64_t value, size_t width) {
  return Extended(Op(ifr::Op::Default, defaultId, TypeOfWidth(width)), {LowBytes(value, width)});
}

// The type Other says that no value is stored in the opcode itself. It comes from a Value opcode
// in the scope, which holds the expression in a scope of its own, so two End opcodes close the
// whole.
Ifr DefaultExpression(uint16_t defaultId, const Ifr& expression) {
  return Op(ifr::Op::Default, defaultId, ifr::ValueType::Other).With(Op(ifr::Op::Value).With(expression));
}

Ifr InconsistentIf(StringId error, const Ifr& expression) {
  return Op(ifr::Op::InconsistentIf, error).With(expression);
}

Ifr NoSubmitIf(StringId error, const Ifr& expression) { return Op(ifr::Op::NoSubmitIf, error).With(expression); }

Ifr Number(uint64_t value, size_t width) {
  // Relies on the opcodes for 8, 16, 32 and 64 bits being consecutive: width 4 is two past Uint8,
  // which is Uint32.
  const auto code = static_cast<ifr::Op>(std::to_underlying(ifr::Op::Uint8) + TypeOfWidth(width));
  return RawOp(code, {LowBytes(value, width)});
}

}  // namespace tavrel::vfr
