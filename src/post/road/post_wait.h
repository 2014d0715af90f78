// The time that the user has to press a POST key.
#pragma once

#include <cstdint>

namespace tavrel {

inline constexpr uint16_t EndlessTimeout = 0xFFFF;

// In seconds. A missing setting is created with its default.
uint16_t ReadPostTimeout();

// Polls the keys until there is a request for the road, or the time is up.
void WaitForPostRequest(uint16_t seconds);

// Sleeps until any key is pressed, which counts as a POST key.
void WaitForAnyKey();

}  // namespace tavrel
