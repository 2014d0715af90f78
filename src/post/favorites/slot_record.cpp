#include "post/favorites/slot_record.h"

#include "base/format.h"
#include "base/variable.h"
#include "protocols/board_variables.h"

namespace tavrel {
namespace {

// The device follows, and then the padding.
struct StoredHeader {
  static constexpr uint8_t DefaultFlag = 0x01;
  static constexpr uint8_t ArgumentsFlag = 0x02;

  uint8_t Valid = 1;
  BootDeviceKind Kind;
  uint8_t Flags;
  uint8_t Reserved;
  BootFavoriteName Name;
};
static_assert(sizeof(StoredHeader) == 68);

constexpr size_t Padding = 37;

class SlotVariable {
 public:
  explicit SlotVariable(size_t slot) { UnicodeSPrint(name_, u"NrvOP%02d", slot); }
  VariableName Identity() const { return {name_.data(), BoardVendorVariableGuid}; }

 private:
  std::array<char16_t, std::size(u"NrvOP00")> name_{};
};

}  // namespace

Result<BootFavoriteSlotRecord> ParseBootFavorite(ByteSpan bytes) {
  ByteReader in{bytes};
  const auto header = TRY(in.Read<StoredHeader>());
  BootFavoriteSlotRecord record{.Kind = header.Kind,
                                .IsDefault = (header.Flags & StoredHeader::DefaultFlag) != 0,
                                .HasArguments = (header.Flags & StoredHeader::ArgumentsFlag) != 0};
  SetFieldText(record.Name, FieldText(header.Name));
  record.Device = TRY(Buffer::CopyOf(in.Rest()));
  // Only padding is taken off, so that a record without any loses nothing.
  if (record.Device.size() >= Padding && std::ranges::count(in.Rest().last(Padding), 0) == Padding) {
    record.Device.Truncate(record.Device.size() - Padding);
  }
  return record;
}

Result<Buffer> SerializeBootFavorite(const BootFavoriteSlotRecord& record) {
  const auto flags = static_cast<uint8_t>((record.IsDefault ? StoredHeader::DefaultFlag : 0) |
                                          (record.HasArguments ? StoredHeader::ArgumentsFlag : 0));
  const StoredHeader header{.Kind = record.Kind, .Flags = flags, .Name = record.Name};
  Buffer bytes = TRY(Buffer::CopyOf(BytesOf(header)));
  TRY(bytes.AppendAll(record.Device));
  TRY(bytes.Resize(bytes.size() + Padding));
  return bytes;
}

Result<BootFavoriteSlotRecord> ReadBootFavorite(size_t slot) {
  return ParseBootFavorite(TRY(GetVariableAlloc(SlotVariable{slot}.Identity())));
}

Status WriteBootFavorite(size_t slot, const BootFavoriteSlotRecord& record) {
  const SlotVariable variable{slot};
  if (FieldText(record.Name).empty()) return DeleteVariable(variable.Identity());
  return SetVariable(variable.Identity(), uefi::VariableAttribute::Persistent, TRY(SerializeBootFavorite(record)));
}

}  // namespace tavrel
