/*
 * Loads the fan settings, runs the fan page on them and saves what was applied there. It also
 * offers the page to other drivers through a protocol.
 */
#include "board/fanquil/fanquil.h"

#include "base/protocol.h"
#include "board/change_failure.h"
#include "board/fanquil/page.h"
#include "display/layers/screen.h"
#include "protocols/fanquil.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

constexpr FanquilProtocol Interface{RunFanquilPage};

}  // namespace

Status FanquilStartup() {
  return LocateProtocol<FanquilProtocol>() != nullptr ? Status::Success : InstallOnNewHandle(Interface);
}

Status RunFanquilPage() {
  // The curves are measured for setup's screen.
  if (!gScreen) return Status::NotStarted;
  auto fans = FanList::Load();
  TRY(ShowIfChangeFailed(fans.Error()));
  // An error from the page returns here, before Save, so nothing is written then.
  TRY(RunFeaturePage<FanquilPage>(*fans));
  return ShowIfChangeFailed(fans->Save());
}

}  // namespace tavrel
