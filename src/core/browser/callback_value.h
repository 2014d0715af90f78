#pragma once

#include "base/secret.h"
#include "core/setup_data/records.h"

namespace tavrel {

// A question's value in the form in which its driver gets it. A text travels as an HII string, which is emptied again
// at the end so that no password stays in the database.
class CallbackValue {
 public:
  // Without a value, as for FORM_OPEN.
  static Result<CallbackValue> Undefined();
  static Result<CallbackValue> Of(const ControlRecord& control, ByteSpan value);

  CallbackValue(CallbackValue&& other) noexcept;
  ~CallbackValue();

  ifr::ValueType Type() const { return type_; }
  void* Data() { return record_.data(); }

  // The value as the driver has left it, in the form of the cache.
  Result<Secret> Read() const;

 private:
  CallbackValue(ifr::ValueType type, size_t width, Buffer record)
      : type_{type}, width_{width}, record_{std::move(record)} {}

  ifr::ValueType type_;
  size_t width_;
  Buffer record_;
  HiiHandle hii_ = nullptr;
  StringId text_ = 0;
};

}  // namespace tavrel
