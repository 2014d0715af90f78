// Chooses the next tuning preset on the board's forms and submits its page, through the firmware's config routing.
#include "core/browser/all_values.h"
#include "core/browser/callbacks.h"
#include "core/browser/form_submit.h"
#include "core/forms/browser_data.h"
#include "core/hii/protocols.h"
#include "core/hii/strings.h"
#include "core/variables/question_value.h"
#include "refboard/form_ids.h"
#include "tests/vm/probe.h"

namespace tavrel {

Status RunProbe() {
  constexpr PageNumber RootPage = 1;
  TRY(LoadSetupBrowserData());
  const ControlRecord preset = *TRY(FindQuestion(RootPage, refboard::Question::TuningPreset));
  Report("fan: %s", TRY(HiiGetString(preset.Hii, refboard::ValueText::CpuFanSpeed, "ja-JP")).View());

  // The sum is an int, cut back to uint8_t so that BytesOf yields one byte: preset 2 is submitted
  // as 3.
  const auto next = static_cast<uint8_t>(TRY(GetQuestionNumber(preset)) + 1);
  TRY(ChangeQuestionValue(preset, BytesOf(next)));
  TRY(SubmitPageValues(preset.Page).Error);
  // Read back from the variable and not from the browser's copy, so that the log shows what the
  // submit really stored.
  const auto stored = TRY(GetVariable<SetupVariable>(SetupVariableName));
  Report("stored: preset %d ratio %d", stored.TuningPreset, stored.CpuRatio);

  char16_t* exported = nullptr;
  TRY(gHiiConfigRouting->ExportConfig(gHiiConfigRouting, &exported));
  // The search gives a bool, so the line reads "exported: 1" if the export has a section with this
  // NAME, and "exported: 0" if not.
  Report("exported: %d", TRY(AdoptPoolString(exported)).View().contains(u"&NAME=00530065007400750070&"));
  return Status::Success;
}

}  // namespace tavrel
