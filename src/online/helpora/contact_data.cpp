#include "online/helpora/contact_data.h"

#include "core/browser/working_copy.h"
#include "online/helpora/diagnostics.h"
#include "protocols/board_variables.h"

namespace tavrel {
namespace {

using enum ContactField;

constexpr VariableName ItemDataVariable{u"RequestMailItemData", BoardVendorVariableGuid};

}  // namespace

RequestMailItemData LoadRequestMailItemData() {
  RequestMailItemData data{};
  if (!IsError(ReportIfFailed(HiiGetBrowserData(ItemDataVariable, MutableBytesOf(data))))) return data;
  // With empty fields instead, Cancel would wipe what is stored.
  return GetVariable<RequestMailItemData>(ItemDataVariable).ValueOr({});
}

RequestMailItemData SaveRequestMailItemData(const ContactTexts& texts) {
  RequestMailItemData data;
  SetFieldText(data.Name, texts[Name]);
  SetFieldText(data.Phone, texts[Phone]);
  SetFieldText(data.Country, texts[Country]);
  SetFieldText(data.Email, texts[Email]);
  SetFieldText(data.SerialNumber, texts[SerialNumber]);
  // The working copy too, or the next save of the settings would bring the old data back.
  ReportIfFailed(HiiSetBrowserData(ItemDataVariable, BytesOf(data)));
  ReportIfFailed(SetVariable(ItemDataVariable, uefi::VariableAttribute::Persistent, BytesOf(data)));
  return data;
}

ContactTexts TextsOf(const RequestMailItemData& data) {
  return {{FieldText(data.Name), FieldText(data.Phone), FieldText(data.Country), FieldText(data.Email),
           FieldText(data.SerialNumber)}};
}

}  // namespace tavrel
