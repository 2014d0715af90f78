// What is on this board, and where it is in the pictures. A port to another board replaces the table and the artwork.
#pragma once

#include <variant>

#include "board/boarvix/components/audio_jack.h"
#include "board/boarvix/components/cpu.h"
#include "board/boarvix/components/dimm_slot.h"
#include "board/boarvix/components/drive_port.h"
#include "board/boarvix/components/labels.h"
#include "board/boarvix/components/lan_port.h"
#include "board/boarvix/components/legacy_device.h"
#include "board/boarvix/components/pcie_slot.h"
#include "board/boarvix/components/usb_port.h"
#include "board/boarvix/components/video_port.h"

namespace tavrel {

// A mini card takes the lanes of two SATA ports, so either its slot is shown or they are.
enum class MiniCard : uint8_t { Irrelevant, Needed, Excluded };
inline constexpr SlotFunction MiniSlot{.Slot = 50};

// Rows with the same view and area are alternatives: the first that finds something is shown, or else the last.
struct ComponentRow {
  std::variant<ChipLabel, ZoomArea, Cpu, DimmSlot, PcieSlot, DrivePort, UsbPort, LanPort, AudioJack, VideoPort,
               LegacyDevice>
      Kind;
  StringId Label;
  BoardView View;
  Rect Area;  // In the picture of its view.
  Guid Picture{};
  MiniCard WithMiniCard = MiniCard::Irrelevant;
  Presence Fitted;
};

inline constexpr size_t ComponentRowCount = 59;
extern const std::array<ComponentRow, ComponentRowCount> BoarvixComponentTable;

}  // namespace tavrel
