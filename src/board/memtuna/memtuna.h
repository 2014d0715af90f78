// Memtuna: the page on which the user takes timings over from the memory modules.
#pragma once

namespace tavrel {

// Gives the board's DRAM data driver, if there is one, the way to the page. It draws nothing, and so answers false.
bool MemtunaStartup();

}  // namespace tavrel
