// The variables behind the board's forms.
#pragma once

#include "protocols/setup_variable.h"
#include "refboard/forms/products.h"

namespace tavrel::refboard {

// Also the two default images. It writes nothing when all is in place.
Status CreateMissingStores();

// Always of the store's size: what the variable lacks comes from the defaults.
Result<Buffer> ReadStore(const ServedStore& store);

// The saved settings, for the board's other drivers.
Result<SetupVariable> ReadSetup();

}  // namespace tavrel::refboard
