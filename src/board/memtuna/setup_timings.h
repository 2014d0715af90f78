// From the values of the Memtuna page to the fields of the Setup variable.
#pragma once

#include "protocols/memtuna.h"

namespace tavrel {

// By MemtunaRow.
using TickedTimings = std::array<std::optional<uint16_t>, MemtunaRowCount>;

// 0 for a frequency that the chipset does not know.
uint8_t DramFrequencyToRatioCode(uint16_t megahertz);

// Each value is brought within the limits of its field.
void ApplyDramTimings(SetupVariable& setup, const TickedTimings& timings, uint8_t highestRatioCode);

// Into setup's working copy, as if the user had entered them on its pages.
Status WriteDramTimingsToSetup(const TickedTimings& timings);

}  // namespace tavrel
