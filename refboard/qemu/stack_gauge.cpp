// How deep the stack has gone. The firmware's hand-off blocks say where the stack lies; the part below the board's
// own frame is filled with a pattern, and each start of an image logs how much of the pattern is gone.
#include "base/protocol.h"
#include "base/table_checksum.h"
#include "refboard/log.h"
#include "refboard/qemu/qemu.h"
#include "uefi/hob.h"

namespace tavrel::refboard {
namespace {

constexpr uint64_t Pattern = 0x5354'4143'4B47'4155;
// Room for the frames of this function and of any interrupt taken while it paints.
constexpr uintptr_t Margin = 1024;

struct Extent {
  uintptr_t Base = 0;
  uintptr_t Top = 0;
};

Extent gStack;
uintptr_t gBoardFrame;
decltype(uefi::BootServices::StartImage) gStartImage;

Extent FindStack() {
  const auto* block = static_cast<const uint8_t*>(GetSystemConfigurationTable(uefi::HobListGuid));
  for (const uefi::HobHeader* header; block != nullptr; block += header->Length) {
    header = reinterpret_cast<const uefi::HobHeader*>(block);
    if (header->Type == uefi::HobType::EndOfList || header->Length < sizeof(uefi::HobHeader)) break;
    if (header->Type != uefi::HobType::MemoryAllocation || header->Length < sizeof(uefi::MemoryAllocationHob)) continue;
    const auto* allocation = reinterpret_cast<const uefi::MemoryAllocationHob*>(block);
    if (allocation->Name == uefi::StackAllocationGuid)
      return {static_cast<uintptr_t>(allocation->Base), static_cast<uintptr_t>(allocation->Base + allocation->Length)};
  }
  return {};
}

uintptr_t StackPointer() {
  uintptr_t pointer;
  asm volatile("mov %%rsp, %0" : "=r"(pointer));
  return pointer;
}

uintptr_t DeepestUse() {
  auto* word = reinterpret_cast<volatile uint64_t*>(gStack.Base);
  while (reinterpret_cast<uintptr_t>(word) < gBoardFrame && *word == Pattern) ++word;
  return gStack.Top - reinterpret_cast<uintptr_t>(word);
}

Status StartImage(Handle image, size_t* exitDataSize, char16_t** exitData) {
  Log("stack: deepest %ld of %ld bytes, %ld below the board", DeepestUse(), gStack.Top - gStack.Base,
      gBoardFrame - (gStack.Top - DeepestUse()));
  return gStartImage(image, exitDataSize, exitData);
}

}  // namespace

void GaugeStackUntilBoot() {
  gStack = FindStack();
  gBoardFrame = StackPointer() - Margin;
  if (gStack.Base == 0 || gBoardFrame <= gStack.Base || gBoardFrame >= gStack.Top) {
    Log("stack: the firmware does not say where it lies");
    return;
  }
  for (auto* word = reinterpret_cast<volatile uint64_t*>(gStack.Base); reinterpret_cast<uintptr_t>(word) < gBoardFrame;
       ++word)
    *word = Pattern;
  gStartImage = gBS->StartImage;
  gBS->StartImage = StartImage;
  UpdateChecksum(gBS->Header);
}

}  // namespace tavrel::refboard
