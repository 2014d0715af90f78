#include "core/browser/setup_calls.h"
#include "core/forms/browser_data.h"
#include "core/startup/teardown.h"

namespace tavrel {

Status EnterSetup() { return ReleaseSetupResources(LoadSetupBrowserData()); }

}  // namespace tavrel
