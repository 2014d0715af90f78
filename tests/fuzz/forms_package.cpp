// The input is the opcodes of a forms package: first as they are, then made well-formed, as an update of the forms.
#include <cstdlib>

#include "core/browser/all_values.h"
#include "core/browser/form_submit.h"
#include "core/browser/refresh.h"
#include "core/expressions/condition_target.h"
#include "core/expressions/conditions.h"
#include "core/expressions/expression.h"
#include "core/forms/browser_data.h"
#include "core/forms/defaults.h"
#include "core/forms/links.h"
#include "core/forms/live_formset.h"
#include "core/forms/options.h"
#include "core/forms/package_changes.h"
#include "core/setup_data/tables.h"
#include "sim/services.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/minimal_setup_data.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

vfr::Ifr AsIs(ByteSpan input) {
  vfr::Ifr forms;
  forms.Bytes = ToBytes(input);
  return forms;
}

// Few mutations leave the lengths and scopes in order, and all others would end at the validator.
vfr::Ifr WellFormed(ByteSpan input) {
  vfr::Ifr forms;
  size_t depth = 0;
  ByteReader in{input};
  while (const auto header = in.Read<ifr::OpHeader>()) {
    // A length below the header's own size, such as 0, is raised to that size, or the subtraction
    // below would wrap around.
    const size_t length = std::max<size_t>(header->LengthAndScope & ifr::OpHeader::LengthMask, sizeof(ifr::OpHeader));
    // When fewer bytes are left than the length asks for, the opcode is built without a body.
    vfr::Ifr opcode = vfr::RawOp(header->Code, {in.Bytes(length - sizeof(ifr::OpHeader)).ValueOr({})});
    if (header->Code == ifr::Op::End) {
      // An End with no open scope is dropped. Scopes still open when the input runs out are closed
      // after the loop.
      if (depth == 0) continue;
      --depth;
    } else if ((header->LengthAndScope & ifr::OpHeader::ScopeBit) != 0) {
      opcode.Bytes[offsetof(ifr::OpHeader, LengthAndScope)] |= ifr::OpHeader::ScopeBit;
      ++depth;
    }
    forms += opcode;
  }
  for (; depth > 0; --depth) forms += vfr::Op(ifr::Op::End);
  return forms;
}

// A way up that visits no page twice has fewer steps than there are pages, so exceeding their
// number means a loop among the parents.
void CheckWayUp(PageNumber page) {
  for (size_t steps = 0; page != MainPage; page = gPageList[page].Parent) {
    if (++steps > gPageList.size()) std::abort();
  }
}

// Also those that enclose no statement, or that a hidden statement's walk never reaches.
void EvaluateEveryCondition(HiiHandle hii) {
  const LiveFormset* formset = FindLiveFormset(hii);
  // The first page of the formset serves as the place from which its conditions are evaluated.
  const PageRecord* page = FindIf(gPageList, [hii](const PageRecord& candidate) { return candidate.Hii == hii; });
  if (formset == nullptr || page == nullptr) return;
  for (const Opcode opcode : formset->Package.Formset.Onward()) {
    if (IsCondition(opcode)) std::ignore = EvaluateExpression({.Hii = hii, .Page = page->Number}, opcode);
  }
}

// Runs the checks, defaults, submit and cache copy over whatever was loaded. A submit may fail on
// arbitrary forms, so its error is ignored, but an index out of range aborts.
void UseEveryRecord(HiiHandle hii) {
  EvaluateEveryCondition(hii);
  FindInconsistency();
  FindNoSubmit(hii);
  for (const PageRecord& page : gPageList) {
    if (page.Hii == nullptr) continue;
    CheckWayUp(page.Number);
    for (const ControlRecord& control : page.Controls) {
      if (control.Page != page.Number || control.Variable >= gVariableList.size()) std::abort();
      // NoPage marks a control without a destination; any other value must be an index into
      // gPageList.
      if (control.Destination != NoPage && control.Destination >= gPageList.size()) std::abort();
      EvaluateControlCondition(control);
      IsUnresolvedLink(control);
      FindConditionTarget(control);
      RefreshControlValue(control);
      Must(GetQuestionOptionList(control));
    }
    FindInconsistency(page.Number);
    LoadDefaultStoreValues({.Page = page.Number}, 1);
    std::ignore = SubmitPageValues(page.Number).Error;
    CopyPageValuesToCache(page.Number);
  }
}

void Run(ByteSpan input) {
  FakeFormsDriver driver{AsIs(input), {u"true", u"0x1F", u"a,b", u"az"}};
  driver.Stores["Data"] = Bytes(64, 1);
  const MinimalSetupData setupData;
  // Opcodes that make no sense must not make the load itself fail.
  Must(LoadSetupBrowserData());
  UseEveryRecord(driver.Hii());

  // A small valid formset is loaded next, so that the rounds below arrive as updates of live forms
  // and not as a first load.
  driver.ReplaceForms(vfr::FormSet({}, vfr::Form(1, {})));
  Must(LoadSetupBrowserData());
  // The first round replaces that small formset. The second replaces the input's forms with the
  // same forms again, so an update also has to cope with records that an earlier update left.
  for (int round = 0; round < 2; ++round) {
    driver.ReplaceForms(WellFormed(input));
    Must(ProcessHiiPackNotifications());
    UseEveryRecord(driver.Hii());
  }
}

}  // namespace
}  // namespace tavrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavrel::sim::StartServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrel::Run({data, size});
  return 0;
}
