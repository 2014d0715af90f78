#pragma once

namespace tavrel {

// Has the board's drive information list its drives, for the pages that show them. Once is enough.
void StartVendorSetupService();

}  // namespace tavrel
