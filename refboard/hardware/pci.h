// PCI configuration space, through both the configuration ports and the memory-mapped window.
#pragma once

#include "base/bytes.h"

namespace tavrel::refboard {

Status StartPci();

// The registers must last as long as the board runs. Those past their end read as all ones.
// A model that acts on what is written to them gives `afterWrite`.
Status AttachPciFunction(uint8_t bus, uint8_t device, uint8_t function, MutableByteSpan registers,
                         void (*afterWrite)() = nullptr);

}  // namespace tavrel::refboard
