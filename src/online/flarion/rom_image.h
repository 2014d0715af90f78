// What a firmware image file looks like, and whether it is one for this board. Nothing in it is trusted.
#pragma once

#include "base/string.h"

namespace tavrel {

// From the top byte down: type letter, major, minor, suffix.
struct FirmwareVersion {
  uint32_t Value = 0;

  static FirmwareVersion Of(char letter, uint8_t major, uint8_t minor, char suffix);

  uint8_t Letter() const { return Value >> 24; }
  uint8_t Major() const { return Value >> 16; }
  uint8_t Minor() const { return Value >> 8; }
  uint8_t Suffix() const { return Value; }
  // What versions are compared by: the letter does not count.
  uint32_t Rank() const { return Value & 0xFF'FFFF; }
};

struct ImageVersions {
  FirmwareVersion Own;
  FirmwareVersion Minimum;  // The oldest firmware that may be updated with it.

  bool AcceptsRunningFirmware() const;
};

// Zero on a board that does not say.
FirmwareVersion GetCurrentFirmwareVersion();

// The part of a file between its capsule header and its trailer, if it has those. It is at least FlashSize long.
Result<ByteSpan> UnwrapRomImage(ByteSpan file);

// Status::NotFound for an image of another board, Status::ProtocolError when the board does not say which it is.
Result<ImageVersions> GetImageFirmwareVersion(ByteSpan image);

// As in "\KT40VRZ1.20 (P1.20)".
Result<String> FormatRomDisplayName(StringView path, FirmwareVersion version);

// A file in memory, and the image in it.
class RomImage {
 public:
  static Result<RomImage> Unwrap(Buffer file);

  ByteSpan Bytes() const { return image_; }
  Result<ImageVersions> Versions() const { return GetImageFirmwareVersion(image_); }
  // Drops what stands before the last FlashSize bytes.
  void KeepEnd();
  // For the flash service's answer. A place in our own file must leave room for a whole image.
  Status MoveTo(const uint8_t* start);

 private:
  RomImage(Buffer file, ByteSpan image) : file_{std::move(file)}, image_{image} {}

  Buffer file_;
  ByteSpan image_;
};

}  // namespace tavrel
