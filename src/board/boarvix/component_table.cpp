/*
 * Joins the hot spots of the board to their hardware: each row holds a descriptor with the place
 * to look, a label, a view and an area. The helpers above the table build descriptors that recur.
 * Rows for the same view and area stand in for one another, so the eSATA connector is listed once
 * for an IDE controller and once for an AHCI one, and a row whose Initialize returns false makes
 * way. The rows number exactly ComponentRowCount, 59: one too many does not compile, and one too
 * few leaves a blank row at the end.
 */
#include "board/boarvix/component_table.h"

#include "resources/artwork/boarvix.h"

namespace tavrel {
namespace {

using enum BoardView;
using enum MiniCard;

// The last two values are the PCI device and function, so Sata and SataIde2 are functions 2 and 5
// of device 31. A change here moves every row that uses the name.
constexpr SlotFunction SecondSata{0, 17, 4};
constexpr SlotFunction Xhci{0, 20, 0};
constexpr SlotFunction SecondEhci{0, 26, 0};
constexpr SlotFunction Audio{0, 27, 0};
constexpr SlotFunction FirstEhci{0, 29, 0};
constexpr SlotFunction Sata{0, 31, 2};
constexpr SlotFunction SataIde2{0, 31, 5};  // Has the last two ports in IDE mode.
// Named by its slot instead of a device number. Both routes of a USB 3.1 connector lead to this
// one controller, where the chipset's connectors switch between two.
constexpr SlotFunction Usb31{.Slot = 49};

// GPIO 9 low means that the M.2 socket is filled. Its two PCIe rows and two drive rows share this.
// While the pin is high, a drive row that finds the protocol and its controller reports an empty
// port without searching for a drive.
constexpr Presence M2Fitted{Presence::When::PinLow, 9};

// Gives the differences that Growth::AppliedTo adds back, so that one area turns into exactly the
// other. From {10, 20, 30, 40} to {5, 20, 50, 40} this is {-5, 0, 20, 0}.
constexpr Growth Between(const Rect& from, const Rect& to) {
  return {to.X - from.X, to.Y - from.Y, to.Width - from.Width, to.Height - from.Height};
}
constexpr Growth ToCard = Between(Art::BoarvixPcie1Area, Art::BoarvixCardArea);
constexpr Growth ToMiniCard = Between(Art::BoarvixMiniSlotArea, Art::BoarvixMiniCardArea);
// Starts from the socket's area, so it suits only rows placed there. The M.2 drive rows already
// use the module's area and pass no growth, which also makes them a group of alternatives apart
// from the PCIe rows.
constexpr Growth ToM2Module = Between(Art::BoarvixM2SocketArea, Art::BoarvixM2ModuleArea);

// The chipset gives a connector either to an EHCI controller, behind that one's own hub, or to the xHCI controller.
constexpr UsbPort ChipsetUsb(SlotFunction ehci, uint8_t hubPort, UsbRoute::Ports xhciPorts) {
  // ChipsetUsb(FirstEhci, 1, {1, 16}) stands for port 1 of the hub below the EHCI controller at
  // device 29, or for ports 1 and 16 of the xHCI controller. Some connectors have a single xHCI
  // port, as in {14}.
  return {{.Controller = ehci, .Port = {hubPort}, .HubTier = 1}, {Xhci, xhciPorts}};
}

constexpr DrivePort Ahci(SlotFunction controller, uint8_t port, Presence fitted = {}) {
  // IdeChannelCode keeps UnusedDrivePosition, and FindDrive hands both numbers on as they are. If
  // the port is fitted but no drive is found, Initialize returns false and another row for the
  // same area gets its turn.
  return {.Controller = controller, .AhciPort = port, .Fitted = fitted};
}

constexpr DrivePort Ide(SlotFunction controller, uint8_t channelCode, Presence fitted = {}) {
  // The high digit of the code is the channel, the low digit 0 for its master or 1 for its slave.
  // The first four SATA ports are therefore 0x00, 0x10, 0x01 and 0x11: both masters come first,
  // then both slaves.
  return {.Controller = controller, .IdeChannelCode = channelCode, .Fitted = fitted};
}

}  // namespace

// The order is that of the Tab key and of the inventory. Where two areas overlap, the earlier one has the pointer.
constexpr std::array<ComponentRow, ComponentRowCount> BoarvixComponentTable{{
    {ChipLabel{}, Str::LabelChipset, Board, Art::BoarvixChipsetArea},
    {ChipLabel{}, Str::LabelPowerPhases, Board, Art::BoarvixPowerPhasesArea},
    {ChipLabel{}, Str::LabelAudioCodec, Board, Art::BoarvixAudioCodecArea},
    {ChipLabel{}, Str::LabelLanChip, Board, Art::BoarvixLanChipArea},
    {ChipLabel{}, Str::LabelAtxPower, Board, Art::BoarvixAtxPowerArea},
    {ChipLabel{}, Str::LabelCpuPower, Board, Art::BoarvixCpuPowerArea},
    {Cpu{}, NoString, Board, Art::BoarvixCpuArea, Art::BoarvixCpu},
    {DimmSlot{DimmSocket::A1}, Str::LabelDimmA1, Board, Art::BoarvixDimmA1Area, Art::BoarvixDimm},
    {DimmSlot{DimmSocket::B1}, Str::LabelDimmB1, Board, Art::BoarvixDimmB1Area, Art::BoarvixDimm},

    {ZoomArea{RearPanel}, Str::LabelRearPanel, Board, Art::BoarvixRearPanelArea, Art::BoarvixRearPanel},
    {ChipLabel{}, Str::LabelClearCmos, RearPanel, Art::BoarvixClearCmosArea},
    {AudioJack{Audio, 0x16}, Str::LabelCentralBass, RearPanel, Art::BoarvixCentralBassArea, Art::BoarvixAudioPlug},
    {AudioJack{Audio, 0x15}, Str::LabelRearSpeaker, RearPanel, Art::BoarvixRearSpeakerArea, Art::BoarvixAudioPlug},
    {AudioJack{Audio, 0x1A}, Str::LabelLineIn, RearPanel, Art::BoarvixLineInArea, Art::BoarvixAudioPlug},
    {AudioJack{Audio, 0x14}, Str::LabelLineOut, RearPanel, Art::BoarvixLineOutArea, Art::BoarvixAudioPlug},
    {AudioJack{Audio, 0x18}, Str::LabelMicrophone, RearPanel, Art::BoarvixMicrophoneArea, Art::BoarvixAudioPlug},
    {ChipLabel{}, Str::LabelSpdif, RearPanel, Art::BoarvixSpdifArea},

    {ZoomArea{FrontPanel}, Str::LabelFrontPanel, Board, Art::BoarvixFrontPanelArea, Art::BoarvixFrontPanel},
    {AudioJack{Audio, 0x19}, Str::LabelFrontMicrophone, FrontPanel, Art::BoarvixFrontMicrophoneArea,
     Art::BoarvixAudioPlug},
    {AudioJack{Audio, 0x1B}, Str::LabelHeadphone, FrontPanel, Art::BoarvixHeadphoneArea, Art::BoarvixAudioPlug},

    {Ide(SecondSata, 0x00), Str::LabelEsata, RearPanel, Art::BoarvixEsataArea, Art::BoarvixEsataPlug},
    {Ahci(SecondSata, 0), Str::LabelEsata, RearPanel, Art::BoarvixEsataArea, Art::BoarvixEsataPlug},
    {LegacyDevice{LegacyKind::Keyboard}, Str::LabelPs2, RearPanel, Art::BoarvixPs2Area, Art::BoarvixKeyboardPlug},
    {LegacyDevice{LegacyKind::Mouse}, Str::LabelPs2, RearPanel, Art::BoarvixPs2Area, Art::BoarvixMousePlug},
    {ChipsetUsb(FirstEhci, 8, {14}), Str::LabelUsb2, RearPanel, Art::BoarvixUsb2Area, Art::BoarvixUsbPlug},
    {ChipsetUsb(FirstEhci, 7, {13}), Str::LabelUsb1, RearPanel, Art::BoarvixUsb1Area, Art::BoarvixUsbPlug},
    {UsbPort{{Usb31, {4}}, {Usb31, {4, 2}}}, Str::LabelUsb3A2, RearPanel, Art::BoarvixUsb3A2Area, Art::BoarvixUsbPlug},
    {UsbPort{{Usb31, {3}}, {Usb31, {3, 1}}}, Str::LabelUsb3A1, RearPanel, Art::BoarvixUsb3A1Area, Art::BoarvixUsbPlug},
    {ChipsetUsb(FirstEhci, 1, {1, 16}), Str::LabelUsb3Port1, RearPanel, Art::BoarvixUsb3Port1Area, Art::BoarvixUsbPlug},
    {ChipsetUsb(FirstEhci, 2, {2, 17}), Str::LabelUsb3Port2, RearPanel, Art::BoarvixUsb3Port2Area, Art::BoarvixUsbPlug},
    {ChipsetUsb(FirstEhci, 3, {3, 18}), Str::LabelUsb3Port3, RearPanel, Art::BoarvixUsb3Port3Area, Art::BoarvixUsbPlug},
    {ChipsetUsb(FirstEhci, 4, {4, 19}), Str::LabelUsb3Port4, RearPanel, Art::BoarvixUsb3Port4Area, Art::BoarvixUsbPlug},

    {ZoomArea{FrontUsb}, Str::LabelFrontUsb, Board, Art::BoarvixFrontUsbArea, Art::BoarvixFrontUsb},
    {ChipsetUsb(SecondEhci, 1, {9}), Str::LabelUsb3, FrontUsb, Art::BoarvixUsb3Area, Art::BoarvixUsbPlug},
    {ChipsetUsb(SecondEhci, 2, {10}), Str::LabelUsb4, FrontUsb, Art::BoarvixUsb4Area, Art::BoarvixUsbPlug},
    {ZoomArea{FrontUsb3}, Str::LabelFrontUsb3, Board, Art::BoarvixFrontUsb3Area, Art::BoarvixFrontUsb3},
    {ChipsetUsb(FirstEhci, 5, {5, 20}), Str::LabelUsb3Port5, FrontUsb3, Art::BoarvixUsb3Port5Area, Art::BoarvixUsbPlug},
    {ChipsetUsb(FirstEhci, 6, {6, 21}), Str::LabelUsb3Port6, FrontUsb3, Art::BoarvixUsb3Port6Area, Art::BoarvixUsbPlug},

    {LanPort{{.Slot = 35}, LanKind::DeviceStatusRegister}, Str::LabelLan2, RearPanel, Art::BoarvixLan2Area,
     Art::BoarvixLanPlug},
    {LanPort{{.Device = 25}, LanKind::DeviceStatusRegister}, Str::LabelLan1, RearPanel, Art::BoarvixLan1Area,
     Art::BoarvixLanPlug},

    {ZoomArea{SataPorts}, Str::LabelSataPorts, Board, Art::BoarvixSataPortsArea, Art::BoarvixSataPorts},
    {Ahci(Sata, 0), Str::LabelSata0, SataPorts, Art::BoarvixSata0Area, Art::BoarvixSataPlug},
    {Ahci(Sata, 1), Str::LabelSata1, SataPorts, Art::BoarvixSata1Area, Art::BoarvixSataPlug},
    {Ahci(Sata, 2), Str::LabelSata2, SataPorts, Art::BoarvixSata2Area, Art::BoarvixSataPlug},
    {Ahci(Sata, 3), Str::LabelSata3, SataPorts, Art::BoarvixSata3Area, Art::BoarvixSataPlug},
    {Ahci(Sata, 4), Str::LabelSata4, Board, Art::BoarvixSata4Area, Art::BoarvixSmallSataPlug, Excluded},
    {Ahci(Sata, 5), Str::LabelSata5, Board, Art::BoarvixSata5Area, Art::BoarvixSmallSataPlug, Excluded},
    {Ide(Sata, 0x00), Str::LabelSata0, SataPorts, Art::BoarvixSata0Area, Art::BoarvixSataPlug},
    {Ide(Sata, 0x10), Str::LabelSata1, SataPorts, Art::BoarvixSata1Area, Art::BoarvixSataPlug},
    {Ide(Sata, 0x01), Str::LabelSata2, SataPorts, Art::BoarvixSata2Area, Art::BoarvixSataPlug},
    {Ide(Sata, 0x11), Str::LabelSata3, SataPorts, Art::BoarvixSata3Area, Art::BoarvixSataPlug},
    {Ide(SataIde2, 0x00), Str::LabelSata4, Board, Art::BoarvixSata4Area, Art::BoarvixSmallSataPlug, Excluded},
    {Ide(SataIde2, 0x10), Str::LabelSata5, Board, Art::BoarvixSata5Area, Art::BoarvixSmallSataPlug, Excluded},

    {PcieSlot{{.Slot = 36}, ToCard}, Str::LabelPcie1, Board, Art::BoarvixPcie1Area, Art::BoarvixCard},
    {PcieSlot{MiniSlot, ToMiniCard}, Str::LabelMiniSlot, Board, Art::BoarvixMiniSlotArea, Art::BoarvixMiniCard, Needed},
    {PcieSlot{{.Slot = 33}, ToM2Module, M2Fitted}, Str::LabelM2, Board, Art::BoarvixM2SocketArea, Art::BoarvixM2Module},
    {PcieSlot{{.Slot = 34}, ToM2Module, M2Fitted}, Str::LabelM2, Board, Art::BoarvixM2SocketArea, Art::BoarvixM2Module},
    {Ide(SecondSata, 0x10, M2Fitted), Str::LabelM2, Board, Art::BoarvixM2ModuleArea, Art::BoarvixM2Module},
    {Ahci(SecondSata, 1, M2Fitted), Str::LabelM2, Board, Art::BoarvixM2ModuleArea, Art::BoarvixM2Module},
}};

}  // namespace tavrel
