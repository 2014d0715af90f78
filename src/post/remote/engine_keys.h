// The POST keys of the management engine: Ctrl+P for its setup (MEBX), Ctrl+Alt+F1 for remote assistance (CIRA).
#pragma once

namespace tavrel {

// Each prints its prompt and listens for its key, where the board offers that.
bool MeRegisterMebxHotKey();
bool MeRegisterCiraHotKey();

void MeUnregisterHotKeys();

}  // namespace tavrel
