// What a drive says about itself.
#pragma once

#include "core/base/string.h"
#include "uefi/ata.h"
#include "uefi/usb_io.h"

namespace tavrel {

// Of a handle with Disk Info. A drive that is not ATA gives an error.
Result<uefi::AtaIdentifyData> IdentifyAtaDrive(Handle drive);

// The first characters of such a text, in reading order and without the spaces around them.
Result<AsciiString> AtaText(std::span<const char> field, size_t longest = SIZE_MAX);

inline constexpr uint16_t UsbEnglish = 0x0409;

// Status::NotFound for index 0, which stands for no string.
Result<String> ReadUsbString(uefi::UsbIo& usb, uint8_t index, uint16_t language = UsbEnglish);

}  // namespace tavrel
