#include "board/guardel/guardel.h"

#include "base/protocol.h"
#include "board/guardel/grid.h"
#include "core/image_handle.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

Status ShowGuardelPage(void*) {
  Status outcome = Status::Success;
  TRY(RunFeaturePage<GuardelGrid>(outcome));
  return outcome;
}

constexpr GuardelProtocol Guardel{.ShowPage = ShowGuardelPage};

}  // namespace

void InstallGuardelProtocol() { InstallProtocol(gImageHandle, Guardel); }

}  // namespace tavrel
