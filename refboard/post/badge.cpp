#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "protocols/post_logo.h"
#include "refboard/artwork/post.h"
#include "refboard/post/post.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

constexpr size_t BottomMargin = 48;

Status GetImage(OemBadgingProtocol*, uint32_t* instance, uint32_t*, uint8_t** image, size_t* size, Placement* placement,
                size_t* x, size_t* y) {
  if ((*instance)++ != 0) return Status::NotFound;
  Buffer file = TRY(ReadFvRawSection(Art::PostBadge));
  *size = file.size();
  *image = file.Release();
  *placement = Placement::BottomCenter;
  *x = 0;
  *y = BottomMargin;
  return Status::Success;
}

constexpr OemBadgingProtocol Badging{GetImage};

}  // namespace

Status StartBadge() { return ScenarioFlag("logo.badge") ? InstallOnNewHandle(Badging) : Status::Success; }

}  // namespace tavrel::refboard
