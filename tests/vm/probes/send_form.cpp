// Shows the forms of every package list through the form browser, as any other driver or program could, and reports
// what the call gave and at which level of access setup ran.
#include "base/protocol.h"
#include "core/hii/protocols.h"
#include "core/post_state.h"
#include "tests/vm/probe.h"
#include "uefi/form_browser2.h"

namespace tavrel {

Status RunProbe() {
  const auto list = [](size_t* size, HiiHandle* handles) {
    return gHiiDatabase->ListPackageLists(gHiiDatabase, uefi::HiiPackageType::Forms, nullptr, size, handles);
  };
  const auto handles = TRY(FetchSized<HiiHandle>(list));
  auto* browser = TRY(RequireProtocol<uefi::FormBrowser2>());
  const Status status = browser->SendForm(browser, handles.data(), handles.size(), nullptr, 0, nullptr, nullptr);
  Report("forms sent: %r, access level %d", status, static_cast<uint32_t>(gSystemAccessLevel));
  return status;
}

}  // namespace tavrel
