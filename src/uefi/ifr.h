// The internal forms representation: the opcodes that a forms package is made of.
// The layouts are packed, so copy a wide field before binding a reference to it.
#pragma once

#include <bit>

#include "uefi/types.h"

namespace tavrel::ifr {

enum class Op : uint8_t {
  None = 0x00,  // Not an opcode.
  Form = 0x01,
  Subtitle = 0x02,
  Text = 0x03,
  Image = 0x04,
  OneOf = 0x05,
  Checkbox = 0x06,
  Numeric = 0x07,
  Password = 0x08,
  OneOfOption = 0x09,
  SuppressIf = 0x0A,
  Locked = 0x0B,
  Action = 0x0C,
  ResetButton = 0x0D,
  FormSet = 0x0E,
  Ref = 0x0F,
  NoSubmitIf = 0x10,
  InconsistentIf = 0x11,
  EqIdVal = 0x12,
  EqIdId = 0x13,
  EqIdList = 0x14,
  And = 0x15,
  Or = 0x16,
  Not = 0x17,
  Rule = 0x18,
  GrayOutIf = 0x19,
  Date = 0x1A,
  Time = 0x1B,
  String = 0x1C,
  Refresh = 0x1D,
  DisableIf = 0x1E,
  Animation = 0x1F,
  ToLower = 0x20,
  ToUpper = 0x21,
  Map = 0x22,
  OrderedList = 0x23,
  VarStore = 0x24,
  VarStoreNameValue = 0x25,
  VarStoreEfi = 0x26,
  VarStoreDevice = 0x27,
  Version = 0x28,
  End = 0x29,
  Match = 0x2A,
  Get = 0x2B,
  Set = 0x2C,
  Read = 0x2D,
  Write = 0x2E,
  Equal = 0x2F,
  NotEqual = 0x30,
  GreaterThan = 0x31,
  GreaterEqual = 0x32,
  LessThan = 0x33,
  LessEqual = 0x34,
  BitwiseAnd = 0x35,
  BitwiseOr = 0x36,
  BitwiseNot = 0x37,
  ShiftLeft = 0x38,
  ShiftRight = 0x39,
  Add = 0x3A,
  Subtract = 0x3B,
  Multiply = 0x3C,
  Divide = 0x3D,
  Modulo = 0x3E,
  RuleRef = 0x3F,
  QuestionRef1 = 0x40,
  QuestionRef2 = 0x41,
  Uint8 = 0x42,
  Uint16 = 0x43,
  Uint32 = 0x44,
  Uint64 = 0x45,
  True = 0x46,
  False = 0x47,
  ToUint = 0x48,
  ToString = 0x49,
  ToBoolean = 0x4A,
  Mid = 0x4B,
  Find = 0x4C,
  Token = 0x4D,
  StringRef1 = 0x4E,
  StringRef2 = 0x4F,
  Conditional = 0x50,
  QuestionRef3 = 0x51,
  Zero = 0x52,
  One = 0x53,
  Ones = 0x54,
  Undefined = 0x55,
  Length = 0x56,
  Dup = 0x57,
  This = 0x58,
  Span = 0x59,
  Value = 0x5A,
  Default = 0x5B,
  DefaultStore = 0x5C,
  FormMap = 0x5D,
  Catenate = 0x5E,
  Guid = 0x5F,
  Security = 0x60,
  ModalTag = 0x61,
  RefreshId = 0x62,
  WarningIf = 0x63,
  Match2 = 0x64,
};

enum class ValueType : uint8_t {
  Uint8,
  Uint16,
  Uint32,
  Uint64,
  Boolean,
  Time,
  Date,
  String,
  Other,
  Undefined,
  Action,
  Buffer,
  Ref,
};

enum class QuestionFlag : uint8_t { ReadOnly = 0x01, Callback = 0x04, ResetRequired = 0x10 };
enum class CheckboxFlag : uint8_t { StandardDefault = 0x01, ManufacturingDefault = 0x02 };
enum class OptionFlag : uint8_t { StandardDefault = 0x10, ManufacturingDefault = 0x20 };

// The flags of a number or one-of: the value's type (Uint8 to Uint64), and how it is shown.
inline constexpr uint8_t NumberTypeMask = 0x03;
inline constexpr uint8_t NumberDisplayMask = 0x30;
enum class NumberDisplay : uint8_t { Signed = 0x00, Unsigned = 0x10, Hexadecimal = 0x20 };

// The flags of a date or time say where its value lives.
inline constexpr uint8_t ClockStorageMask = 0x30;
enum class ClockStorage : uint8_t { Variable = 0x00, Clock = 0x10, Wakeup = 0x20 };

inline constexpr Guid StandardFormMethod = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

#pragma pack(push, 1)

// A GUID at any byte position.
struct PackedGuid {
  constexpr PackedGuid() = default;
  constexpr PackedGuid(const Guid& guid) : Bytes{std::bit_cast<decltype(Bytes)>(guid)} {}
  constexpr operator Guid() const { return std::bit_cast<Guid>(Bytes); }

  std::array<uint8_t, sizeof(Guid)> Bytes{};
};

struct OpHeader {
  static constexpr uint8_t ScopeBit = 0x80;
  static constexpr uint8_t LengthMask = 0x7F;

  Op Code;
  uint8_t LengthAndScope;
};

// Values.

struct TimeValue {
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
};

struct DateValue {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
};

struct RefValue {
  uint16_t QuestionId;
  uint16_t FormId;
  PackedGuid FormSetId;
  StringId DevicePath;
};
static_assert(sizeof(TimeValue) == 3 && sizeof(DateValue) == 4 && sizeof(RefValue) == 22);

// Form sets, forms and storage.

struct FormSet {
  OpHeader Header;
  PackedGuid Id;
  StringId Title;
  StringId Help;
  uint8_t Flags;
};

struct Form {
  OpHeader Header;
  uint16_t FormId;
  StringId Title;
};

// Followed by its methods.
struct FormMap {
  OpHeader Header;
  uint16_t FormId;
};

struct FormMapMethod {
  StringId Title;
  PackedGuid Id;
};
static_assert(sizeof(FormSet) == 23 && sizeof(Form) == 6 && sizeof(FormMapMethod) == 18);

// Followed by an ASCII name.
struct VarStore {
  OpHeader Header;
  PackedGuid Vendor;
  uint16_t VarStoreId;
  uint16_t Size;
};

struct VarStoreNameValue {
  OpHeader Header;
  uint16_t VarStoreId;
  PackedGuid Vendor;
};

// Followed by an ASCII name.
struct VarStoreEfi {
  OpHeader Header;
  uint16_t VarStoreId;
  PackedGuid Vendor;
  uint32_t Attributes;
  uint16_t Size;
};
static_assert(sizeof(VarStore) == 22 && sizeof(VarStoreNameValue) == 20 && sizeof(VarStoreEfi) == 26);

struct VarStoreDevice {
  OpHeader Header;
  StringId DevicePath;
};

// Op::Guid, Op::RefreshId and Op::Security.
struct WithGuid {
  OpHeader Header;
  PackedGuid Id;
};

// An Op::Guid that classifies its form set.
struct Classification {
  enum class Kind : uint8_t { Class = 3, Subclass = 4 };

  OpHeader Header;
  PackedGuid Id;
  Kind Of;
  uint16_t Value;
};
static_assert(sizeof(Classification) == 21);

// Statements and questions.

// What every statement and question begins with.
struct Statement {
  OpHeader Header;
  StringId Prompt;
  StringId Help;
};

struct Text {
  Statement Common;
  StringId SecondText;
};

struct ResetButton {
  Statement Common;
  uint16_t DefaultId;
};

// What every question begins with.
struct Question {
  OpHeader Header;
  StringId Prompt;
  StringId Help;
  uint16_t QuestionId;
  uint16_t VarStoreId;
  uint16_t VarStoreInfo;  // The offset in the variable; in a name/value store the string id of the name.
  uint8_t Flags;          // QuestionFlag
};
static_assert(sizeof(Question) == 13);

// Also a one-of. Followed by the minimum, the maximum and the step, each as wide as the value.
struct Numeric {
  Question Common;
  uint8_t Flags;
};

struct Checkbox {
  Question Common;
  uint8_t Flags;  // CheckboxFlag
};

struct DateOrTime {
  Question Common;
  uint8_t Flags;
};

struct Password {
  Question Common;
  uint16_t MinimumLength;
  uint16_t MaximumLength;
};

struct String {
  Question Common;
  uint8_t MinimumLength;
  uint8_t MaximumLength;
  uint8_t Flags;
};

struct OrderedList {
  Question Common;
  uint8_t MaximumEntries;
  uint8_t Flags;
};

// May end after Common.
struct Action {
  Question Common;
  StringId Configuration;
};

// May end after any of its fields.
struct Ref {
  Question Common;
  uint16_t FormId;
  uint16_t QuestionId;
  PackedGuid FormSetId;
  StringId DevicePath;
};
static_assert(sizeof(Ref) == 35);

// What a question's scope holds.

// Followed by its value.
struct OneOfOption {
  OpHeader Header;
  StringId Text;
  uint8_t Flags;  // OptionFlag
  ValueType Type;
};

// Followed by its value.
struct Default {
  OpHeader Header;
  uint16_t DefaultId;
  ValueType Type;
};
static_assert(sizeof(OneOfOption) == 6 && sizeof(Default) == 5);

struct Refresh {
  OpHeader Header;
  uint8_t Seconds;
};

// Op::InconsistentIf and Op::NoSubmitIf.
struct Check {
  OpHeader Header;
  StringId Error;
};

// Expressions.

// Op::Rule and Op::RuleRef.
struct Rule {
  OpHeader Header;
  uint8_t RuleId;
};

// Op::Uint8 to Op::Uint64, which end after the bytes that they need.
struct Constant {
  OpHeader Header;
  uint64_t Value;
};

struct EqIdVal {
  OpHeader Header;
  uint16_t QuestionId;
  uint16_t Value;
};

struct EqIdId {
  OpHeader Header;
  uint16_t QuestionId1;
  uint16_t QuestionId2;
};

// Followed by Count 16-bit values.
struct EqIdList {
  OpHeader Header;
  uint16_t QuestionId;
  uint16_t Count;
};

struct QuestionRef1 {
  OpHeader Header;
  uint16_t QuestionId;
};

// May end after any of its fields.
struct QuestionRef3 {
  OpHeader Header;
  StringId DevicePath;
  PackedGuid FormSetId;
};

struct StringRef1 {
  OpHeader Header;
  StringId Id;
};

// Op::ToString, Op::Find and Op::Span.
struct WithFormat {
  OpHeader Header;
  uint8_t Format;
};

struct GetOrSet {
  OpHeader Header;
  uint16_t VarStoreId;
  uint16_t VarStoreInfo;
  ValueType Type;
};

#pragma pack(pop)

}  // namespace tavrel::ifr
