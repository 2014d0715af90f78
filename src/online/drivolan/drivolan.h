// Downloads the board's drivers for an operating system to a disk.
#pragma once

namespace tavrel {

void DrivolanStartup();

}  // namespace tavrel
