#pragma once

namespace tavrel {

// Once for the whole boot, however often setup is entered.
void InstallUserDefaultProtocol();

}  // namespace tavrel
