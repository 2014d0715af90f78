#include "base/protocol.h"
#include "protocols/boot_handoff.h"
#include "refboard/log.h"
#include "refboard/post/post.h"

namespace tavrel::refboard {
namespace {

// Both things that are handed over begin with a signature of this length.
constexpr size_t SignatureSize = 8;

Status Keep(const void* data, uint32_t type, size_t size, size_t) {
  if (type != BootHandoffDataProtocol::PlainBytes || size < SignatureSize) return Status::InvalidParameter;
  Log("hand-off: %d bytes of %a", size, AsciiView{static_cast<const char*>(data), SignatureSize});
  return Status::Success;
}

constexpr BootHandoffDataProtocol Handoff{.Keep = Keep};
constexpr BoardBootServiceProtocol BootService{.BeforeBoot = [] { Log("hand-off: before the boot"); },
                                               .AfterLaunch = [] { Log("hand-off: the image has returned"); }};

}  // namespace

Status StartBootServices() {
  TRY(InstallOnNewHandle(Handoff));
  return InstallOnNewHandle(BootService);
}

}  // namespace tavrel::refboard
