// A question's own bytes in the working cache.
#pragma once

#include "core/variables/values.h"

namespace tavrel {

Result<Buffer> GetQuestionValue(const ControlRecord& control);
// A password goes in as it was typed; where its variable keeps passwords encoded, this encodes it.
Status SetQuestionValue(const ControlRecord& control, ByteSpan value);

// Whether the working cache holds that value already, so that storing it would change nothing. A question whose
// value cannot be read, and a password that a driver may keep out of sight, can always change.
bool QuestionHolds(const ControlRecord& control, ByteSpan value);

// Whether its bytes in the working cache differ from those that were last read from storage, whoever changed them.
bool IsQuestionEdited(const ControlRecord& control);

// Its first eight bytes.
Result<uint64_t> GetQuestionNumber(const ControlRecord& control);
Result<uint64_t> GetQuestionDefaultNumber(const ControlRecord& control);
Status SetQuestionNumber(const ControlRecord& control, uint64_t value);

bool IsPasswordStoredEncoded(const ControlRecord& control);
// Only the drive may have it: SetQuestionValue keeps nothing of such a question.
bool IsDrivePassword(const ControlRecord& control);

}  // namespace tavrel
