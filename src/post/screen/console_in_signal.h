#pragma once

namespace tavrel {

// Signals ConsoleInReadyEventGroup: at once or, while there is no console input, as soon as one has come.
void SignalConsoleInReady();

}  // namespace tavrel
