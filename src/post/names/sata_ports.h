#pragma once

#include "base/string.h"

namespace tavrel {

struct SataController {
  uint8_t Device;
  uint8_t Function;

  bool operator==(const SataController&) const = default;
};

struct IdePosition {
  SataController Pci;
  uint32_t Channel;
  uint32_t Drive;
};

struct AhciPosition {
  SataController Pci;
  uint32_t Port;
};

// A connector is addressed in one way or the other, depending on the mode of its controller.
struct SataPort {
  AsciiView Name;
  IdePosition Ide;
  AhciPosition Ahci;
  uint8_t Slot = 0;  // The PCI slot that its controller is in; 0 is the board itself.
};

inline constexpr SataController MainSata{31, 2};
inline constexpr SataController MainSataIdeHalf{31, 5};
inline constexpr SataController SecondSata{17, 4};
inline constexpr SataController SlotSata{0, 0};

inline constexpr SataPort SataPortTable[] = {
    {"SATA3_0", {MainSata, 0, 0}, {MainSata, 0}},
    {"SATA3_1", {MainSata, 1, 0}, {MainSata, 1}},
    {"SATA3_2", {MainSata, 0, 1}, {MainSata, 2}},
    {"SATA3_3", {MainSata, 1, 1}, {MainSata, 3}},
    {"SATA3_4", {MainSataIdeHalf, 0, 0}, {MainSata, 4}},
    {"SATA3_5", {MainSataIdeHalf, 1, 0}, {MainSata, 5}},
    {"ESATA1", {SecondSata, 0, 0}, {SecondSata, 0}},
    {"Zentra M.2", {SlotSata, 0, 0}, {SlotSata, 0}, 33},
    {"HDDINFO_PORT_8_NAME", {SlotSata, 0, 0}, {SlotSata, 0}, 34},
    {"HDDINFO_PORT_9_NAME", {SecondSata, 1, 0}, {SecondSata, 1}},
};

// What is printed on the board beside the connector that a drive is plugged into.
std::optional<AsciiView> GetSataPortName(Handle drive);

}  // namespace tavrel
