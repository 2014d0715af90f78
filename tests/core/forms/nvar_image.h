#pragma once

#include "tests/support/support.h"

namespace tavrel {

// Builds the records of a default store image. Their flags and fields are spelt out, as a check on the reader's.
struct NvarRecord {
  Bytes Body;
  uint8_t Flags;
  uint32_t UpdateDistance = 0xFFFFFF;

  static NvarRecord Named(const Guid& vendor, std::string_view name, const Bytes& data) {
    return {Joined({BytesOf(vendor), BytesOfAll(name), BytesOf('\0'), data}), 0x86};
  }
  static NvarRecord Update(const Bytes& data) { return {data, 0x88}; }

  uint16_t Size() const { return 10 + Body.size(); }
  NvarRecord LinkedToNext() const { return {Body, Flags, Size()}; }
  NvarRecord WithChecksum(uint8_t error = 0) const {
    NvarRecord record{Joined({Body, Bytes{0x01, error, 4, 0}}), static_cast<uint8_t>(Flags | 0x10)};
    for (const uint8_t byte : Joined({BytesOf(record.Size()), BytesOf(record.Flags), Body, Bytes{0x01, 4}})) {
      record.Body[Body.size() + 1] -= byte;
    }
    return record;
  }

  Bytes Stored() const {
    return Joined({Bytes{'N', 'V', 'A', 'R'}, BytesOf(Size()), BytesOf(UpdateDistance).first(3), BytesOf(Flags), Body});
  }
};

inline Bytes NvarImage(const std::vector<NvarRecord>& records, ByteSpan end = {}) {
  Bytes image;
  for (const NvarRecord& record : records) image = Joined({image, record.Stored()});
  return Joined({image, end});
}

}  // namespace tavrel
