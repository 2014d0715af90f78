// The scenario file: the state of the board's parts. Every key is listed, with its default, in default.scenario.
// A value that cannot be understood is logged, and the default holds.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// The text must last as long as the board runs.
void UseScenario(AsciiView text);

AsciiView ScenarioText(AsciiView key, AsciiView fallback = {});
uint64_t ScenarioNumber(AsciiView key, uint64_t fallback);
bool ScenarioFlag(AsciiView key, bool fallback = false);

// Takes the first item off a value that lists several, with commas between them.
AsciiView TakeListItem(AsciiView& list);

// Decimal or 0x..., and nothing else. For values made of several numbers.
std::optional<uint64_t> ParseScenarioNumber(AsciiView text);

}  // namespace tavrel::refboard
