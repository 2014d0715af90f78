#pragma once

namespace tavrel::sim {

void InstallHiiStrings();

}  // namespace tavrel::sim
