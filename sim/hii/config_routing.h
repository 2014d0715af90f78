// Config routing. It goes by PATH to a Config Access driver and knows nothing of the forms: it adds no defaults to an
// answer, and does not serve EFI variable stores itself.
#pragma once

#include <string>
#include <vector>

namespace tavrel::sim {

// The names of the stores that have been routed back to their drivers since power-on, in order, whether or not the
// driver then took them.
const std::vector<std::u16string>& RoutedStores();

void InstallConfigRouting();

}  // namespace tavrel::sim
