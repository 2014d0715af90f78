#include "display/fonts/font_pack.h"

namespace tavrel {
namespace {

struct PackHeader {
  std::array<uint8_t, 6> Signature;  // Not checked.
  uint16_t FaceCount;
};
static_assert(sizeof(PackHeader) == 8);

struct FaceRecord {
  uint32_t Offset;
  uint32_t Size;
  char16_t First;
  char16_t Last;
};
static_assert(sizeof(FaceRecord) == 12);

}  // namespace

Result<List<PackedFace>> ParseFontPack(ByteSpan pack) {
  ByteReader in{pack};
  List<PackedFace> faces;
  for (int left = TRY(in.Read<PackHeader>()).FaceCount; left > 0; --left) {
    const auto record = TRY(in.Read<FaceRecord>());
    TRY(faces.Append({TRY(Slice(pack, record.Offset, record.Size)), record.First, record.Last}));
  }
  return faces;
}

}  // namespace tavrel
