// What the board does when setup calls about a question that has `callback = true`, or is an `action` or a `poll`.
#pragma once

#include "base/variable.h"
#include "uefi/hii_config_access.h"

namespace tavrel::refboard {

struct QuestionCall {
  // T must be the type of the question's field.
  template <PlainData T>
  Result<T> ValueAs() const {
    if (Value == nullptr) return Status::InvalidParameter;
    return ReadAt<T>({static_cast<const uint8_t*>(Value), sizeof(T)});
  }

  void* Value;
  uefi::BrowserActionRequest& Request;
};

// Status::Unsupported when the board has nothing to do, which also leaves the question's default to setup.
Status RunCallback(uint16_t question, uefi::BrowserAction action, const QuestionCall& call);

// Changes bytes of setup's working copy of a variable, as an edit would. Only a callback can do that.
Status EditWorkingCopy(const VariableName& variable, size_t offset, ByteSpan bytes);

}  // namespace tavrel::refboard
