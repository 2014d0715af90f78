#include "online/helpora/helpora.h"

#include "base/protocol.h"
#include "online/helpora/request_form.h"
#include "protocols/helpora.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

Status RunRequestForm() { return RunFeaturePage<RequestForm>(); }

constinit HelporaProtocol gHelpora{RunRequestForm, nullptr};

}  // namespace

Status InstallRequestFormProtocol() {
  return LocateProtocol<HelporaProtocol>() != nullptr ? Status::Success : InstallOnNewHandle(gHelpora);
}

}  // namespace tavrel
