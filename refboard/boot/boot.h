// The board's side of booting.
#pragma once

#include "base/load_option.h"
#include "protocols/post_manager.h"

namespace tavrel::refboard {

// Whatever else the user or the operating system has changed in an option for the same path is theirs to keep.
Status AddUnlessKnown(const LoadOption& option);
// The setup driver takes them out of the order.
Status RemoveOptionsFor(DevicePathView path);

// Gives each disk that can be booted a boot option, unless it has one. New options go to the end of the order.
Status CreateBootOptions();

// Sets the timeout of a new board and the scenario's boot flow, and installs the policy and launch interfaces.
Status StartBootPolicy();

// When the scenario says that the memory has changed: a question, a progress bar and a result.
Status OfferMemoryCheck(const PostManagerProtocol& post);

}  // namespace tavrel::refboard
