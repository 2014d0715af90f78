#include "board/memtuna/memtuna.h"

#include "base/protocol.h"
#include "board/memtuna/page.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

Status RunMemtunaPage() {
  Status outcome = Status::Success;
  TRY(RunFeaturePage<MemtunaPage>(outcome));
  return outcome;
}

}  // namespace

bool MemtunaStartup() {
  if (auto* driver = LocateProtocol<MemtunaDataProtocol>()) driver->RunPage = RunMemtunaPage;
  return false;
}

}  // namespace tavrel
