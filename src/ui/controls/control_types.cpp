#include "ui/controls/control_types.h"

#include "ui/controls/buttons.h"
#include "ui/controls/label.h"
#include "ui/controls/numeric.h"
#include "ui/controls/one_of.h"
#include "ui/controls/ordered_list.h"
#include "ui/controls/password.h"
#include "ui/controls/string_control.h"
#include "ui/controls/submenu.h"
#include "ui/controls/text.h"

namespace tavrel {
namespace {

template <typename Class>
Result<Owned<Control>> Create(const ControlRecord& record) {
  Owned<Control> control = TRY(Make<Class>(record));
  TRY(control->Initialize());
  return control;
}

struct ControlClass {
  ControlType Type;
  Result<Owned<Control>> (*Create)(const ControlRecord&);
};

constexpr ControlClass ControlTypeTable[] = {
    {ControlType::Submenu, Create<SubmenuControl>},
    {ControlType::OneOf, Create<OneOfControl>},
    {ControlType::StaticCheckbox, Create<OneOfControl>},
    {ControlType::Subtitle, Create<LabelControl>},
    {ControlType::Text, Create<TextControl>},
    {ControlType::String, Create<StringControl>},
    {ControlType::Numeric, Create<NumericEditControl>},
    {ControlType::OrderedList, Create<OrderedListControl>},
    {ControlType::Password, Create<PasswordControl>},
    {ControlType::MenuEntry, Create<ActionButtonControl>},
    {ControlType::Action, Create<ActionControl>},
    {ControlType::ResetButton, Create<ResetButtonControl>},
};

}  // namespace

Result<Owned<Control>> CreateControl(const ControlRecord& record) {
  const auto* row = FindIf(ControlTypeTable, [&](const ControlClass& row) { return row.Type == record.Type; });
  if (row == nullptr || !record.Question || !record.Flags.Has(ControlFlag::Active)) return Status::Unsupported;
  return row->Create(record);
}

}  // namespace tavrel
