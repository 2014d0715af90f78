#include "core/expressions/condition_target.h"

#include "core/expressions/enclosing_conditions.h"
#include "core/setup_data/section.h"
#include "core/setup_data/tables.h"

namespace tavrel {
namespace {

using ifr::Op;

std::optional<ConditionTarget> TargetOf(Opcode condition, PageNumber page) {
  const Opcode comparison = condition.Next().Is(Op::Not) ? condition.Next().Next() : condition.Next();
  if (!condition.Is(Op::SuppressIf, Op::GrayOutIf) || !comparison.Is(Op::EqIdVal, Op::EqIdList)) return std::nullopt;

  const auto question = FindQuestion(page, comparison.As<ifr::EqIdVal>().QuestionId);
  const VariableRecord* variable = question ? GetVariableRecord((*question)->Variable) : nullptr;
  if (variable == nullptr) return std::nullopt;
  const auto* record =
      FindIf(gSetupData.GuidList, [&](const GuidListRecord& listed) { return listed.Vendor == variable->Vendor; });
  if (record == nullptr) return std::nullopt;

  const uint16_t value = comparison.Is(Op::EqIdVal) ? comparison.As<ifr::EqIdVal>().Value
                                                    : ReadPadded<uint16_t>(comparison.Tail<ifr::EqIdList>());
  return ConditionTarget{record, (*question)->Variable, comparison, value};
}

}  // namespace

std::optional<ConditionTarget> FindConditionTarget(const ControlRecord& control) {
  const EnclosingConditions conditions{control.Condition, control.Question};
  for (const Opcode condition : conditions.All()) {
    if (const auto target = TargetOf(condition, control.Page)) return target;
  }
  return std::nullopt;
}

}  // namespace tavrel
