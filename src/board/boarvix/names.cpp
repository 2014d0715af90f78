#include "board/boarvix/names.h"

namespace tavrel {
namespace {

struct Maker {
  uint16_t Id;
  AsciiView Name;
};

constexpr Maker UsbVendorNameTable[] = {
    {0x0324, "OCZ Technology Inc"},
    {0x0325, "OCZ Technology Inc"},
    {0x03EB, "Atmel Corp."},
    {0x03EE, "Mitsumi"},
    {0x03F0, "Hewlett-Packard"},
    {0x03F3, "Adaptec, Inc."},
    {0x03F9, "KeyTronic Corp."},
    {0x0400, "National Semiconductor Corp."},
    {0x0403, "Future Technology Devices International, Ltd"},
    {0x0404, "NCR Corp."},
    {0x0408, "Quanta Computer, Inc."},
    {0x0409, "NEC Corp."},
    {0x040A, "Kodak Co."},
    {0x040B, "Weltrend Semiconductor"},
    {0x040D, "VIA Technologies, Inc."},
    {0x0411, "BUFFALO INC. (MelCo., Inc.)"},
    {0x0413, "Leadtek Research, Inc."},
    {0x0416, "Winbond Electronics Corp."},
    {0x0419, "Samsung Info. Systems America, Inc."},
    {0x041E, "Creative Technology, Ltd"},
    {0x0421, "Nokia Mobile Phones"},
    {0x0423, "Computer Access Technology Corp."},
    {0x0424, "Standard Microsystems Corp."},
    {0x0425, "Motorola Semiconductors HK, Ltd"},
    {0x0428, "Advanced Gravis Computer Tech, Ltd"},
    {0x0430, "Sun Microsystems, Inc."},
    {0x043D, "Lexmark International, Inc."},
    {0x043E, "LG Electronics USA, Inc."},
    {0x0443, "Gateway, Inc."},
    {0x044E, "Alps Electric Co., Ltd"},
    {0x044F, "ThrustMaster, Inc."},
    {0x0451, "Texas Instruments, Inc."},
    {0x0453, "CMD Technology"},
    {0x0457, "Silicon Integrated Systems Corp."},
    {0x0458, "KYE Systems Corp. (Mouse Systems)"},
    {0x045A, "SONICblue, Inc."},
    {0x045E, "Microsoft Corp."},
    {0x0461, "Primax Electronics, Ltd"},
    {0x046A, "Cherry GmbH"},
    {0x046D, "Logitech, Inc."},
    {0x046E, "Behavior Tech. Computer Corp."},
    {0x0471, "Philips (or NXP)"},
    {0x0474, "Sanyo Electric Co., Ltd"},
    {0x047B, "Silitek Corp."},
    {0x047D, "Kensington"},
    {0x0483, "SGS Thomson Microelectronics"},
    {0x0499, "Yamaha Corp."},
    {0x049F, "Compaq Computer Corp."},
    {0x04A5, "BenQ Corp."},
    {0x04A7, "Visioneer"},
    {0x04A9, "Canon, Inc."},
    {0x04B0, "Nikon Corp."},
    {0x04B3, "IBM Corp."},
    {0x04B4, "Cypress Semiconductor Corp."},
    {0x04B8, "Seiko Epson Corp."},
    {0x04B9, "Rainbow Technologies, Inc."},
    {0x04BB, "I-O Data Device, Inc."},
    {0x04BF, "TDK Corp."},
    {0x04C1, "U.S. Robotics (3Com)"},
    {0x04C8, "Konica Corp."},
    {0x04CB, "Fuji Photo Film Co., Ltd"},
    {0x04CF, "Myson Century, Inc."},
    {0x04D8, "Microchip Technology, Inc."},
    {0x04D9, "Holtek Semiconductor, Inc."},
    {0x04DA, "Panasonic (Matsushita)"},
    {0x04DD, "Sharp Corp."},
    {0x04E6, "SCM Microsystems, Inc."},
    {0x04E8, "Samsung Electronics Co., Ltd"},
    {0x04F2, "Chicony Electronics Co., Ltd"},
    {0x04F3, "Elan Microelectronics Corp."},
    {0x04F9, "Brother Industries, Ltd"},
    {0x04FC, "Sunplus Technology Co., Ltd"},
    {0x050D, "Belkin Components"},
    {0x050F, "KC Technology, Inc."},
    {0x0510, "Sejin Electron, Inc."},
    {0x0518, "EzKEY Corp."},
    {0x0525, "Netchip Technology, Inc."},
    {0x054C, "Sony Corp."},
    {0x055D, "Samsung Electro-Mechanics Co."},
    {0x055F, "Mustek Systems, Inc."},
    {0x0586, "ZyXEL Communications Corp."},
    {0x058F, "Alcor Micro Corp."},
    {0x059B, "Iomega Corp."},
    {0x059F, "LaCie, Ltd"},
    {0x05A9, "OmniVision Technologies, Inc."},
    {0x05AB, "In-System Design"},
    {0x05AC, "Apple, Inc."},
    {0x05AF, "Jing-Mold Enterprise Co., Ltd"},
    {0x05C6, "Qualcomm, Inc."},
    {0x05C7, "Qtronix Corp."},
    {0x05CA, "Ricoh Co., Ltd"},
    {0x05DA, "Microtek International, Inc."},
    {0x05DC, "Lexar Media, Inc."},
    {0x05E3, "Genesys Logic, Inc."},
    {0x05FA, "Siemens Telecommunications Systems, Ltd"},
    {0x0603, "Novatek Microelectronics Corp."},
    {0x062A, "Creative Labs"},
    {0x0644, "TEAC Corp."},
    {0x064E, "Suyin Corp."},
    {0x066B, "Linksys, Inc."},
    {0x066F, "SigmaTel, Inc."},
    {0x067B, "Prolific Technology, Inc."},
    {0x0681, "Siemens Information and Communication Products"},
    {0x0686, "Minolta Co., Ltd"},
    {0x068E, "CH Products, Inc."},
    {0x069A, "Askey Computer Corp."},
    {0x069B, "Thomson, Inc."},
    {0x06A3, "Saitek PLC"},
    {0x06BD, "AGFA-Gevaert NV"},
    {0x06CB, "Synaptics, Inc."},
    {0x06CD, "Keyspan"},
    {0x06D6, "Aashima Technology B.V."},
    {0x06E6, "Tiger Jet Network, Inc."},
    {0x0707, "Standard Microsystems Corp."},
    {0x0711, "Magic Control Technology Corp."},
    {0x0718, "Imation Corp."},
    {0x072F, "Advanced Card Systems, Ltd"},
    {0x0733, "ViewQuest Technologies, Inc."},
    {0x0763, "Midiman"},
    {0x0781, "SanDisk Corp."},
    {0x07A6, "ADMtek, Inc."},
    {0x07AA, "Corega K.K."},
    {0x07AB, "Freecom Technologies"},
    {0x07AF, "Microtech"},
    {0x07B0, "Trust Technologies"},
    {0x07B2, "Motorola BCS, Inc."},
    {0x07B3, "Plustek, Inc."},
    {0x07B4, "Olympus Optical Co., Ltd"},
    {0x07B5, "Mega World International, Ltd"},
    {0x07B8, "AboCom Systems Inc"},
    {0x07C4, "Datafab Systems, Inc."},
    {0x07CC, "Carry Computer Eng., Co., Ltd"},
    {0x07CF, "Casio Computer Co., Ltd"},
    {0x07D0, "Dazzle"},
    {0x07D1, "D-Link System"},
    {0x07FA, "DrayTek Corp."},
    {0x0830, "Palm, Inc."},
    {0x0839, "Samsung Techwin Co., Ltd"},
    {0x083A, "Accton Technology Corp."},
    {0x0846, "NetGear, Inc."},
    {0x084D, "Minton Optic Industry Co., Inc."},
    {0x085A, "Xircom"},
    {0x086C, "DeTeWe - Deutsche Telephonwerke AG & Co."},
    {0x08C3, "Precise Biometrics"},
    {0x08CA, "Aiptek International, Inc."},
    {0x08E6, "Gemplus"},
    {0x08EC, "M-Systems Flash Disk Pioneers"},
    {0x08FF, "AuthenTec, Inc."},
    {0x090C, "Silicon Motion, Inc. - Taiwan (Feiya Technology Corp.)"},
    {0x0915, "GlobeSpan, Inc."},
    {0x0917, "SmartDisk Corp."},
    {0x0930, "Toshiba Corp."},
    {0x093A, "Pixart Imaging, Inc."},
    {0x0951, "Kingston Technology"},
    {0x09DA, "A4 Tech Co., Ltd"},
    {0x0A12, "Cambridge Silicon Radio, Ltd"},
    {0x0A48, "I/O Interconnect"},
    {0x0A5C, "Broadcom Corp."},
    {0x0A81, "Chesen Electronics Corp."},
    {0x0AA7, "Wincor Nixdorf International GmbH"},
    {0x0AC8, "Z-Star Microelectronics Corp."},
    {0x0AEC, "Neodio Technologies Corp."},
    {0x0B05, "ASUSTek Computer, Inc."},
    {0x0B27, "Ritek Corp."},
    {0x0B48, "TechnoTrend AG"},
    {0x0BB4, "High Tech Computer Corp."},
    {0x0BDA, "Realtek Semiconductor Corp."},
    {0x1005, "Apacer Technology, Inc."},
    {0x1241, "Belkin"},
    {0x125F, "A-DATA Technology"},
    {0x1267, "Logic3 / SpectraVideo plc"},
    {0x126F, "TwinMOS"},
    {0x152D, "JMicron Technology Corp. / JMicron USA Technology Corp."},
    {0x174C, "ASMedia Technology Inc."},
    {0x8087, "Intel Corp."},
};

constexpr Maker PciVendorNameTable[] = {
    {0x1002, "ATI Technologies Inc."}, {0x1022, "Advanced Micro Devices"},
    {0x1033, "NEC Electronics"},       {0x104C, "Texas Instruments"},
    {0x10B7, "3Com Corporation"},      {0x10DE, "nVidia Corporation"},
    {0x10EC, "Realtek Semiconductor"}, {0x1102, "Creative Technology LTD."},
    {0x1106, "VIA Technology"},        {0x11AB, "Marvell Semiconductor"},
    {0x14E4, "Broadcom Corporation"},  {0x168C, "Atheros Communications Inc."},
    {0x1B21, "ASMedia Technology"},    {0x1B4B, "Marvell Technology"},
    {0x1B6F, "Etron Technology"},      {0x8086, "Intel Corporation"},
    {0x9004, "Adaptec Inc"},           {0x9005, "Adaptec Inc"},
    {0xA727, "3com Corporation"},
};

constexpr Maker DramMakerTable[] = {
    {0x00, ""},         {0x2C, "Micron "},  {0xCE, "Samsung "},  {0x4F, "Transcend "}, {0x98, "Kinston "},
    {0xFE, "Elpida "},  {0xAD, "Hynix "},   {0xC1, "Infineon "}, {0x94, "Smart "},     {0x57, "Aeneon "},
    {0x51, "Qimonda "}, {0x25, "Kingmax "}, {0x51, "Kingbox "},  {0x7A, "Apacer "},    {0xCD, "G.Skill "},
    {0xCB, "A-DATA "},  {0xB0, "OCZ "},     {0x9B, "CRUCIL "},   {0x9E, "Corsair "},   {0x02, "Patriot "},
    {0x94, "Mushkin"},  {0x16, "AVEXIR "},  {0x01, "AMD "},
};

struct PciClassName {
  uint8_t Class;
  uint8_t Subclass;
  uint8_t Interface;
  AsciiView Name;
};

constexpr uint8_t Any = 0xFF;

constexpr PciClassName PciClassNameTable[] = {
    {0x00, 0x00, Any, "SCSI"},
    {0x00, 0x01, Any, "VGA"},
    {0x01, 0x00, Any, "SCSI"},
    {0x01, 0x01, Any, "IDE"},
    {0x01, 0x04, Any, "RAID"},
    {0x01, 0x06, Any, "AHCI"},
    {0x01, 0x08, Any, "NVME Mass Storage"},
    {0x01, Any, Any, "Mass Storage"},
    {0x02, 0x00, Any, "Ethernet"},
    {0x02, Any, Any, "Network"},
    {0x03, 0x00, Any, "VGA"},
    {0x03, Any, Any, "Display"},
    {0x04, 0x01, Any, "Audio"},
    {0x04, 0x03, Any, "HD Audio"},
    {0x04, Any, Any, "Multimedia"},
    {0x05, 0x00, Any, "RAM"},
    {0x05, 0x01, Any, "Flash"},
    {0x05, Any, Any, "Memory"},
    {0x06, 0x04, Any, "PCI-to-PCI"},
    {0x07, 0x00, Any, "Serial"},
    {0x07, 0x01, Any, "Parallel Port"},
    {0x07, 0x02, Any, "Multiport Serial"},
    {0x07, 0x03, Any, "Modem"},
    {0x07, Any, Any, "Communication"},
    {0x08, Any, Any, "System"},
    {0x09, Any, Any, "Input"},
    {0x0B, Any, Any, "Processor"},
    {0x0C, 0x00, 0x00, "IEEE 1394 (FireWire)"},
    {0x0C, 0x00, 0x10, "IEEE 1394 (OpenHCI)"},
    {0x0C, 0x03, 0x00, "UHCI USB"},
    {0x0C, 0x03, 0x10, "OHCI USB"},
    {0x0C, 0x03, 0x20, "EHCI USB"},
    {0x0C, 0x03, Any, "USB"},
    {0x0C, 0x04, Any, "Fibre Channel"},
    {0x0C, 0x05, Any, "SMBus"},
    {0x0D, 0x11, Any, "Bluetooth"},
    {0x0D, 0x12, Any, "Broadband"},
    {0x0D, Any, Any, "Wireless"},
    {0x0F, 0x01, Any, "TV"},
    {0x10, Any, Any, "En/Decryption"},
    {0x11, Any, Any, "Data Acquisition/Signal Processing"},
};

AsciiView NameOf(std::span<const Maker> table, uint16_t id) {
  const Maker* row = FindIf(table, [id](const Maker& row) { return row.Id == id; });
  return row != nullptr ? row->Name : AsciiView{};
}

}  // namespace

AsciiView GetUsbVendorName(uint16_t vendor) { return NameOf(UsbVendorNameTable, vendor); }
AsciiView GetPciVendorName(uint16_t vendor) { return NameOf(PciVendorNameTable, vendor); }
AsciiView GetDramMakerName(uint8_t maker) { return NameOf(DramMakerTable, maker); }

AsciiView GetPciClassName(uint32_t classRegister) {
  const auto fits = [classRegister](uint8_t wanted, int shift) {
    return wanted == Any || wanted == static_cast<uint8_t>(classRegister >> shift);
  };
  const auto* row = FindIf(PciClassNameTable, [&](const PciClassName& row) {
    return fits(row.Class, 24) && fits(row.Subclass, 16) && fits(row.Interface, 8);
  });
  return row != nullptr ? row->Name : AsciiView{};
}

AsciiView GetPciTypeWord(uint32_t classRegister) {
  enum BaseClass : uint8_t { Multimedia = 4, Bridge = 6, Communication, System, Input };
  switch (classRegister >> 24) {
    case Multimedia:
    case Communication:
    case System:
    case Input: return "Device";
    case Bridge: return "Bridge";
    default: return "Controller";
  }
}

}  // namespace tavrel
