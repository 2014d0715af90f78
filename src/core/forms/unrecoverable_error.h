#pragma once

namespace tavrel {

// Tells the user that the forms have outgrown a limit. Parsing goes on afterwards.
void ShowUnrecoverableError(const char16_t* message);

}  // namespace tavrel
