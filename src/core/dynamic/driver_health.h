// The two lists of the health pages: the drivers that report their health, and the controllers of one of them.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

size_t CountHealthDrivers();
// The driver's name and its state, as one line.
Result<String> GetDriverHealthName(size_t driver);

// Makes the controller list that of this driver, and publishes its length.
Status SaveHealthControllerCount(size_t driver);
size_t CountHealthControllers();
// The same kind of line. The state that it shows is the one that the controller is then treated for.
Result<String> GetControllerHealthName(size_t controller);

// Does what the controller's state calls for. When that is to fill in a form, the answer is its page, which now lies
// below `listPage`.
std::optional<PageNumber> ProcessHealthController(size_t controller, PageNumber listPage);

}  // namespace tavrel
