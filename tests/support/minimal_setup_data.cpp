/*
 * Fills the global setup data by hand with one page and the fixed variables, then builds the
 * tables over them; the destructor releases pages, caches and data in turn.
 */
#include "tests/support/minimal_setup_data.h"

#include "base/format.h"
#include "core/forms/formsets.h"
#include "core/hii/protocols.h"
#include "core/setup_data/section.h"
#include "core/variables/cache.h"
#include "tests/support/support.h"

namespace tavrel {

MinimalSetupData::MinimalSetupData() {
  Must(HiiLocateProtocols());
  Must(gSetupData.Pages.Append({}));
  Must(gSetupData.PageIds.Append({}));
  for (VariableIndex index = 0; index < FixedVariable::Count; ++index) {
    VariableRecord variable{.Vendor = FixedVariableVendor};
    // Index 0 gives "Setup", whose format takes no number; index 3 gives "Fixed3".
    UnicodeSPrint(variable.Name, index == FixedVariable::Setup ? u"Setup" : u"Fixed%d", index);
    Must(gSetupData.Variables.Append(variable));
  }
  Must(InitSetupDataTables());
}

MinimalSetupData::~MinimalSetupData() {
  FreeDynamicPages();
  ReleaseVariableCaches();
  ReleaseSetupData();
}

}  // namespace tavrel
