// Guardel: the page on which the user marks the hours without internet access.
#pragma once

namespace tavrel {

void InstallGuardelProtocol();

}  // namespace tavrel
