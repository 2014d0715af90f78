#include "core/browser/callback_value.h"

#include "base/scope.h"
#include "core/forms/question.h"
#include "core/hii/strings.h"

namespace tavrel {
namespace {

using ifr::Op;
using ifr::ValueType;

// A driver takes the value for a union of all types, whatever the question's own.
constexpr size_t SmallestRecord = sizeof(ifr::RefValue);

// Strings cannot be removed from the database, so the last one that we emptied is used again.
struct {
  HiiHandle Hii;
  StringId Id;
} gSpareString;

Result<StringId> LendString(HiiHandle hii, StringView text) {
  const auto spare = std::exchange(gSpareString, {});
  if (spare.Hii == hii) {
    const auto present = HiiGetString(hii, spare.Id);
    if (present && present->empty()) return SetStringAllLanguages(hii, spare.Id, text);
  }
  return AddStringToHii(hii, text);
}

Result<ValueType> TypeOf(Opcode question) {
  switch (question.Code()) {
    case Op::OneOf:
    case Op::Numeric: return GetNumberType(question);
    case Op::Checkbox: return ValueType::Boolean;
    case Op::Password:
    case Op::String: return ValueType::String;
    case Op::Action: return ValueType::Other;
    case Op::Ref: return ValueType::Ref;
    case Op::Date: return ValueType::Date;
    case Op::Time: return ValueType::Time;
    case Op::OrderedList: return ValueType::Buffer;
    default: return Status::Unsupported;
  }
}

}  // namespace

Result<CallbackValue> CallbackValue::Undefined() {
  return CallbackValue{ValueType::Undefined, 0, TRY(Buffer::WithSize(SmallestRecord))};
}

Result<CallbackValue> CallbackValue::Of(const ControlRecord& control, ByteSpan value) {
  const ValueType type = TRY(TypeOf(control.Question));
  CallbackValue made{type, value.size(), TRY(Buffer::WithSize(std::max(value.size(), SmallestRecord)))};
  if (type == ValueType::String) {
    const Secret text = TRY(Secret::From(value, value.size()));
    made.text_ = TRY(LendString(control.Hii, text.Text()));
    made.hii_ = control.Hii;
    WriteAt(made.record_, 0, made.text_);
  } else if (control.Question.Is(Op::Action)) {
    const StringId configuration = control.Question.As<ifr::Action>().Configuration;
    WriteAt(made.record_, 0, configuration);
  } else {
    CopyBytes(made.record_, value);
  }
  return made;
}

CallbackValue::CallbackValue(CallbackValue&& other) noexcept
    : type_{other.type_},
      width_{other.width_},
      record_{std::move(other.record_)},
      hii_{std::exchange(other.hii_, nullptr)},
      text_{other.text_} {}

CallbackValue::~CallbackValue() {
  if (hii_ != nullptr && SetStringAllLanguages(hii_, text_, {})) gSpareString = {hii_, text_};
}

Result<Secret> CallbackValue::Read() const {
  if (type_ != ValueType::String) return Secret::From(record_, width_);
  String text = TRY(HiiGetString(hii_, ReadPadded<StringId>(record_)));
  const ScopeExit wipe{[&] { text.Wipe(); }};
  return Secret::From(BytesOfAll(text.View()), width_);
}

}  // namespace tavrel
