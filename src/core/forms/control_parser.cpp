#include "core/forms/control_parser.h"

#include "core/forms/question.h"

namespace tavrel {
namespace {

using ifr::Op;
using ifr::ValueType;

constexpr uint16_t StandardDefaultId = 0x00;
constexpr uint16_t ManufacturingDefaultId = 0x20;

constexpr unsigned RefreshUnitsPerSecond = 5;
// An action under a suppressif that compares with this is polled at every tick.
constexpr int16_t PolledActionMarker = 11;

ControlFlags FlagsOfQuestion(Opcode question) {
  const auto given = Flags<ifr::QuestionFlag>::FromBits(question.As<ifr::Question>().Flags);
  ControlFlags flags;
  flags.Set(ControlFlag::ReadOnly, given.Has(ifr::QuestionFlag::ReadOnly));
  flags.Set(ControlFlag::Callback, given.Has(ifr::QuestionFlag::Callback));
  flags.Set(ControlFlag::ResetRequired, given.Has(ifr::QuestionFlag::ResetRequired));
  return flags;
}

uint16_t IdOf(Opcode opcode) {
  if (opcode.Is(Op::Rule)) return opcode.As<ifr::Rule>().RuleId;
  if (opcode.Is(Op::ResetButton)) return opcode.As<ifr::ResetButton>().DefaultId;
  return IsQuestion(opcode) ? opcode.As<ifr::Question>().QuestionId : 0;
}

uint8_t ImpliedRefreshInterval(Opcode opcode, Opcode condition) {
  if (opcode.Is(Op::Action)) return GetSuppressIfCompareValue(condition, opcode) == PolledActionMarker ? 1 : 0;
  if (!opcode.Is(Op::Date, Op::Time)) return 0;
  const auto storage = static_cast<ifr::ClockStorage>(opcode.As<ifr::DateOrTime>().Flags & ifr::ClockStorageMask);
  return storage == ifr::ClockStorage::Clock ? RefreshUnitsPerSecond : 0;
}

// Bytes of an opcode that stand for a value. There may be fewer than its width; the rest are zero.
struct TypedValue {
  ByteSpan Bytes;
  size_t Width = 0;
};

TypedValue ReadTypedValue(ValueType type, ByteSpan source) {
  const size_t width = type == ValueType::Buffer ? source.size() : ValueTypeWidth(type);
  return {source.first(std::min(width, source.size())), width};
}

// The value of a DEFAULT; nothing when it takes an expression to compute it.
std::optional<TypedValue> ReadDefault(Opcode opcode) {
  const ValueType type = opcode.As<ifr::Default>().Type;
  if (opcode.HasScope() && type > ValueType::Buffer) return std::nullopt;
  if (type != ValueType::Other) return ReadTypedValue(type, opcode.Tail<ifr::Default>());

  const Opcode value = opcode.Next();
  const Opcode constant = value.Next();
  const bool isConstant = opcode.HasScope() && value.Is(Op::Value) && value.HasScope() &&
                          constant.Is(Op::Uint8, Op::Uint16, Op::Uint32, Op::Uint64) &&
                          constant.AfterScope().Is(Op::End);
  if (!isConstant) return std::nullopt;
  const ValueType constantType = constant.Is(Op::Uint8)    ? ValueType::Uint8
                                 : constant.Is(Op::Uint16) ? ValueType::Uint16
                                 : constant.Is(Op::Uint32) ? ValueType::Uint32
                                                           : ValueType::Uint64;
  return ReadTypedValue(constantType, constant.Tail<ifr::OpHeader>());
}

// Gathers the defaults of a question, which may come from its flags, its options and its DEFAULT opcodes.
class DefaultCollector {
 public:
  explicit DefaultCollector(PageControl& control) : control_{control} {
    if (control.Question.Is(Op::OneOf, Op::Numeric, Op::Checkbox, Op::OrderedList)) {
      questionWidth_ = GetQuestionStorageWidth(control.Question);
    }
  }

  Status Collect() {
    if (control_.Question.Is(Op::Checkbox)) AddCheckboxFlags();
    for (const Opcode opcode : control_.Question.Scope()) {
      if (opcode.Is(Op::OneOfOption)) AddOption(opcode);
      if (opcode.Is(Op::Default)) TRY(AddDefault(opcode));
    }
    return Store();
  }

 private:
  void AddCheckboxFlags() {
    static constexpr uint8_t Checked[] = {1};
    const auto flags = Flags<ifr::CheckboxFlag>::FromBits(control_.Question.As<ifr::Checkbox>().Flags);
    const TypedValue checked{Checked, sizeof(Checked)};
    if (flags.Has(ifr::CheckboxFlag::StandardDefault)) standard_ = Take(checked);
    if (flags.Has(ifr::CheckboxFlag::ManufacturingDefault)) manufacturing_ = Take(checked);
  }

  void AddOption(Opcode opcode) {
    const auto option = opcode.As<ifr::OneOfOption>();
    const auto flags = Flags<ifr::OptionFlag>::FromBits(option.Flags);
    const TypedValue value = ReadTypedValue(option.Type, opcode.Tail<ifr::OneOfOption>());
    if (flags.Has(ifr::OptionFlag::StandardDefault)) standard_ = Take(value);
    if (flags.Has(ifr::OptionFlag::ManufacturingDefault)) manufacturing_ = Take(value);
  }

  Status AddDefault(Opcode opcode) {
    const uint16_t id = opcode.As<ifr::Default>().DefaultId;
    const auto value = ReadDefault(opcode);
    if (!value) {
      control_.Flags.Set(ControlFlag::DefaultByExpression);
      return control_.StoreDefaults.Append({id});
    }
    const ByteSpan bytes = Take(*value);
    if (id == StandardDefaultId) standard_ = bytes;
    if (id == ManufacturingDefaultId) manufacturing_ = bytes;
    return control_.StoreDefaults.Append({id, TRY(Buffer::CopyOf(bytes))});
  }

  // Notes that there is a default, and so how wide the defaults are.
  ByteSpan Take(const TypedValue& value) {
    width_ = questionWidth_ != 0 ? questionWidth_ : value.Width;
    return value.Bytes;
  }

  Status Store() {
    control_.DefaultWidth = control_.ValueWidth = width_;
    control_.StandardDefault = TRY(Buffer::WithSize(width_));
    control_.ManufacturingDefault = TRY(Buffer::WithSize(width_));
    CopyBytes(control_.StandardDefault, standard_);
    CopyBytes(control_.ManufacturingDefault, manufacturing_);
    for (DefaultStoreValue& store : control_.StoreDefaults) TRY(store.Value.Resize(width_));
    return Status::Success;
  }

  PageControl& control_;
  size_t questionWidth_ = 0;
  size_t width_ = 0;
  ByteSpan standard_;
  ByteSpan manufacturing_;
};

void ReadScopeSettings(ControlRecord& control) {
  for (const Opcode opcode : control.Question.Scope()) {
    switch (opcode.Code()) {
      case Op::Locked: control.Flags.Set(ControlFlag::ReadOnly); break;
      case Op::RefreshId: control.Flags.Set(ControlFlag::RefreshOnEvent); break;
      case Op::VarStoreDevice: control.DevicePath = opcode.As<ifr::VarStoreDevice>().DevicePath; break;
      case Op::Refresh:
        control.RefreshInterval =
            std::min<unsigned>(opcode.As<ifr::Refresh>().Seconds * RefreshUnitsPerSecond, UINT8_MAX);
        break;
      default: break;
    }
  }
}

}  // namespace

Result<PageControl> ParseControl(Opcode opcode, Opcode condition) {
  PageControl control;
  control.Type = ControlTypeOf(opcode);
  control.Flags = ControlFlag::Active;
  if (IsCheck(opcode)) {
    control.Condition = opcode;
    return control;
  }

  control.Question = opcode;
  control.Condition = condition;
  if (opcode.Is(Op::Subtitle)) {  // What its scope holds belongs to other records.
    control.Prompt = GetTitleStringId(opcode);
    return control;
  }

  control.Id = IdOf(opcode);
  control.Prompt = GetQuestionPromptStringId(opcode);
  control.Help = GetQuestionHelpStringId(opcode);
  control.RefreshInterval = ImpliedRefreshInterval(opcode, condition);
  ReadScopeSettings(control);
  if (opcode.Is(Op::Ref) && opcode.Length() >= offsetof(ifr::Ref, FormSetId)) {
    control.TargetQuestion = opcode.As<ifr::Ref>().QuestionId;
  }
  if (IsQuestion(opcode)) {
    control.Flags.Set(FlagsOfQuestion(opcode));
    TRY(DefaultCollector{control}.Collect());
  }
  return control;
}

}  // namespace tavrel
