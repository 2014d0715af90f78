// The board's pointer driver: it reads the mouse and draws the pointer. A board need not have one.
#pragma once

#include <array>

#include "uefi/types.h"

namespace tavrel {

// What the pointer driver and our screen share, so that either can draw without wiping out the other.
struct PointerScreenState {
  // Written by the pointer driver. Only the low 16 bits of the numbers count, those of the position with their sign.
  const int32_t* X;
  const int32_t* Y;
  const Pixel* Image;
  void* DriverData;
  uint32_t ImageWidth;
  uint32_t ImageHeight;
  EventHandle Timer;

  // Written by us. While Drawing is set we hold the driver's timer stopped.
  bool Drawing;
  const Pixel* ShownPixels;
  const int32_t* ViewX;
  const int32_t* ViewY;
};
static_assert(sizeof(PointerScreenState) == 80);

// What the buttons did since the last question.
enum class PointerEvent : uint32_t {
  None = 0,
  RightClick = 1,
  Click = 2,
  DoubleClick = 4,
  Drag = 6,
  Release = 9,
  Hold = 21,  // Repeats while the left button stays down in one place.
  RightHold = 22,
};

struct PointerProtocol {
  static constexpr Guid Id = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

  void* Reserved0;
  Status (*Move)(PointerProtocol* self, uint64_t value);
  // The bounds are inclusive.
  Status (*Start)(PointerProtocol* self, int32_t left, int32_t top, int32_t right, int32_t bottom);
  // After a program that we launched has returned.
  Status (*Resume)(PointerProtocol* self);
  Status (*Hide)(PointerProtocol* self);
  Status (*Refresh)(PointerProtocol* self);
  Status (*GetPosition)(PointerProtocol* self, int32_t* x, int32_t* y, int32_t* wheel);
  Status (*SetPosition)(PointerProtocol* self, int32_t x, int32_t y);
  void* Reserved8;
  Status (*GetEvent)(PointerProtocol* self, PointerEvent* event);
  std::array<void*, 2> Reserved10;
  Status (*SwitchOff)(PointerProtocol* self);
  std::array<void*, 3> Reserved13;
  // We always pass 0.
  Status (*Show)(PointerProtocol* self, uint64_t option);
  std::array<void*, 2> Reserved17;
  Status (*SetScreenState)(PointerProtocol* self, PointerScreenState* state);
};
static_assert(sizeof(PointerProtocol) == 20 * sizeof(void*));

}  // namespace tavrel
