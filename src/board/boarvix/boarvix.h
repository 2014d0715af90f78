// The board browser: a picture of the board that tells what is plugged in where, and the same as a text.
#pragma once

namespace tavrel {

void InstallBoarvixProtocol();

}  // namespace tavrel
