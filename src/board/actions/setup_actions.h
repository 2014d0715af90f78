#pragma once

namespace tavrel {

// The interface once for the whole boot, and its marker each time.
void InstallBoardSetupActionProtocol();

}  // namespace tavrel
