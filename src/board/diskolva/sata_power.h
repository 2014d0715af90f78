// The hardware behind Diskolva: the super-I/O pin that switches the power of some SATA connectors.
#pragma once

namespace tavrel {

// Not while both controllers are switched off, or one of the ports is.
bool IsDiskolvaSupported();

// Both make the pin an output. Which level means power is the board's affair.
bool ReadSataPowerLevel();
void SetSataPowerLevel(bool high);

}  // namespace tavrel
