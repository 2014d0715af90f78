// The fields of statements and questions. A reader gives 0 for an opcode that has no such field, and for none.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// Whether the opcode begins with an ifr::Question.
bool IsQuestion(Opcode opcode);

// What the parser makes of the opcode; ControlType::None when it gets no record.
ControlType ControlTypeOf(Opcode opcode);

StringId GetQuestionPromptStringId(Opcode opcode);
StringId GetQuestionHelpStringId(Opcode opcode);
// Of a form set, a form or a subtitle.
StringId GetTitleStringId(Opcode opcode);

// For a number its value, for a string or password its length in characters.
uint64_t GetQuestionMinimum(Opcode question);
uint64_t GetQuestionMaximum(Opcode question);
uint64_t GetQuestionStep(Opcode question);

// In bytes. An ordered list has none; GetQuestionStorageWidth counts its entries too.
size_t GetQuestionValueWidth(Opcode question);
size_t GetQuestionStorageWidth(Opcode question);

// Where the question's value starts in its variable.
uint16_t GetQuestionVarOffset(const ControlRecord& control);

// The bytes that a value of the type takes; 0 for the types that have no fixed size.
size_t ValueTypeWidth(ifr::ValueType type);
// The type of a number or one-of, Uint8 to Uint64.
ifr::ValueType GetNumberType(Opcode question);
// The type of a ONE_OF_OPTION's value, likewise: whatever is not a wider number is a byte.
ifr::ValueType GetOptionType(Opcode option);

// The value that the last suppressif before the question compares with, or -1. `condition` is the outermost one
// around the question, and must be a suppressif itself.
int16_t GetSuppressIfCompareValue(Opcode condition, Opcode question);

}  // namespace tavrel
