// Config routing. It goes by PATH to a Config Access driver and knows nothing of the forms: it adds no defaults to an
// answer, and does not serve EFI variable stores itself.
#pragma once

namespace tavrel::sim {

void InstallConfigRouting();

}  // namespace tavrel::sim
