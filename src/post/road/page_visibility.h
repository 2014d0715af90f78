#pragma once

namespace tavrel {

// Decides which of the board's pages are tabs, and their order for the boot flow.
void ApplyPageVisibilityTables();

}  // namespace tavrel
