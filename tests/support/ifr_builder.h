// Forms for tests, written the way they nest:
//   FormSet(guid, {VarStore(1, guid, "Data", 4),
//                  Form(1, {SuppressIf({EqIdVal(7, 1), Checkbox({.Id = 8, .Offset = 2})})})})
#pragma once

#include <initializer_list>
#include <vector>

#include "core/forms/opcode.h"

namespace tavrel::vfr {

// A run of opcodes. Braces join runs.
struct Ifr {
  Ifr() = default;
  Ifr(std::initializer_list<Ifr> parts);
  Ifr& operator+=(const Ifr& more);

  // This one opcode with a scope around the contents.
  Ifr With(const Ifr& contents) const;
  // This one opcode, ending after `length` bytes.
  Ifr CutTo(size_t length) const;
  // A view of the first opcode, for as long as the run lives.
  Opcode First() const { return *ValidateOpcodes(Bytes); }

  std::vector<uint8_t> Bytes;
};

// An opcode from the bytes that follow its header.
Ifr RawOp(ifr::Op code, std::initializer_list<ByteSpan> fields);

// Any opcode from its fields, each as wide as its type: Op(ifr::Op::Add), Op(ifr::Op::Rule, uint8_t{3}).
Ifr Op(ifr::Op code, const auto&... fields) { return RawOp(code, {BytesOf(fields)...}); }

// What all questions have. Those that name no store use store 1.
struct Question {
  uint16_t Id = 0;
  uint16_t Store = 1;
  uint16_t Offset = 0;
  uint8_t Flags = 0;
  StringId Prompt = 0;
  StringId Help = 0;
};
inline constexpr auto ReadOnly = std::to_underlying(ifr::QuestionFlag::ReadOnly);
inline constexpr auto Callback = std::to_underlying(ifr::QuestionFlag::Callback);
inline constexpr auto ResetRequired = std::to_underlying(ifr::QuestionFlag::ResetRequired);

// Form sets, forms and storage.
Ifr FormSet(const Guid& id, const Ifr& contents, StringId title = 0, StringId help = 0);
Ifr Classification(uint16_t formsetClass, uint16_t subclass);
Ifr Form(uint16_t id, const Ifr& contents, StringId title = 0);
Ifr FormMap(uint16_t id, const std::vector<ifr::FormMapMethod>& methods, const Ifr& contents);
Ifr VarStore(uint16_t id, const Guid& vendor, std::string_view name, uint16_t size);
Ifr EfiVarStore(uint16_t id, const Guid& vendor, std::string_view name, uint16_t size, uint32_t attributes = 7);
Ifr NameValueStore(uint16_t id, const Guid& vendor);

// Statements and questions; widths are in bytes. Give one a scope with With.
Ifr Subtitle(StringId prompt);
Ifr Text(StringId prompt, StringId help = 0);
Ifr ResetButton(uint16_t defaultId);
Ifr Checkbox(const Question& question, uint8_t flags = 0);
Ifr Numeric(const Question& question, size_t width = 1, uint64_t minimum = 0, uint64_t maximum = UINT64_MAX);
Ifr OneOf(const Question& question, const Ifr& options, size_t width = 1);
Ifr OrderedList(const Question& question, uint8_t maximumEntries, const Ifr& options);
Ifr StringField(const Question& question, uint8_t minimumLength, uint8_t maximumLength);
Ifr Password(const Question& question, uint16_t minimumLength, uint16_t maximumLength);
Ifr Date(const Question& question, ifr::ClockStorage storage = ifr::ClockStorage::Variable);
Ifr Time(const Question& question, ifr::ClockStorage storage = ifr::ClockStorage::Variable);
Ifr Action(const Question& question, StringId configuration = 0);
Ifr Ref(uint16_t formId, const Question& question = {.Store = 0});
// The longest kind of link; CutTo makes the others.
Ifr FarRef(const ifr::RefValue& target, const Question& question = {.Store = 0});

// What a question's scope holds.
Ifr Option(StringId text, uint64_t value, size_t width = 1, uint8_t flags = 0);
Ifr Default(uint16_t defaultId, uint64_t value, size_t width = 1);
Ifr DefaultExpression(uint16_t defaultId, const Ifr& expression);
Ifr InconsistentIf(StringId error, const Ifr& expression);
Ifr NoSubmitIf(StringId error, const Ifr& expression);

// Conditions: the expression comes first in the contents.
inline Ifr SuppressIf(const Ifr& contents) { return Op(ifr::Op::SuppressIf).With(contents); }
inline Ifr GrayOutIf(const Ifr& contents) { return Op(ifr::Op::GrayOutIf).With(contents); }
inline Ifr DisableIf(const Ifr& contents) { return Op(ifr::Op::DisableIf).With(contents); }

// Common expressions.
inline Ifr True() { return Op(ifr::Op::True); }
inline Ifr False() { return Op(ifr::Op::False); }
inline Ifr EqIdVal(uint16_t questionId, uint16_t value) { return Op(ifr::Op::EqIdVal, questionId, value); }
Ifr Number(uint64_t value, size_t width = 8);

}  // namespace tavrel::vfr
