#include "core/forms/nvar_store.h"

#include "tests/core/forms/nvar_image.h"

namespace tavrel {
namespace {

constexpr Guid Vendor = "11111111-2222-4333-8444-555566667777"_guid;

TEST(NvarStore, FindsTheNewestSoundData) {
  const NvarRecord plain = NvarRecord::Named(Vendor, "Ab", {1, 2});
  const NvarRecord linked = plain.LinkedToNext();
  const NvarRecord update = NvarRecord::Update({3});
  const Bytes guidTable = Joined({Bytes(5, 0xFF), BytesOf(Vendor), BytesOf(Guid{})});
  const struct {
    const char* Name;
    Bytes Image;
    std::optional<Bytes> Found;
  } cases[] = {
      {"after others", NvarImage({NvarRecord::Named(Vendor, "Abc", {9}), NvarRecord::Named({}, "Ab", {9}), plain}),
       Bytes{1, 2}},
      {"wide name, GUID by number", NvarImage({{{1, 'A', 0, 'b', 0, 0, 0, 7}, 0x80}}, guidTable), Bytes{7}},
      {"updated twice", NvarImage({linked, update.LinkedToNext(), NvarRecord::Update({4})}), Bytes{4}},
      {"update with a checksum", NvarImage({linked, update.WithChecksum()}), Bytes{3}},
      {"update with a bad checksum", NvarImage({linked, update.WithChecksum(1)}), Bytes{1, 2}},
      {"after a bad checksum", NvarImage({NvarRecord::Named(Vendor, "Ab", {9}).WithChecksum(1), plain}), Bytes{1, 2}},
      {"deleted", NvarImage({{plain.Body, 0x06}})},
      {"link out of the image", NvarImage({linked})},
      {"link into itself", NvarImage({{plain.Body, plain.Flags, 0}, update})},
      {"GUID number beyond the image", NvarImage({{{200, 'A', 'b', 0, 7}, 0x82}}, guidTable)},
      {"name without an end", NvarImage({{Joined({BytesOf(Vendor), Bytes{'A', 'b'}}), 0x86}}, Bytes(4))},
      {"trailer longer than the record", NvarImage({{Joined({plain.Body, Bytes{0xFF, 0x7F}}), 0x96}})},
      {"cut off", ToBytes(ByteSpan{NvarImage({plain})}.first(plain.Size() - 1))},
  };
  for (const auto& row : cases) {
    const auto found = GetNvarVariable(row.Image, u"Ab", Vendor);
    EXPECT_EQ(found ? std::optional{ToBytes(*found)} : std::nullopt, row.Found) << row.Name;
  }
}

}  // namespace
}  // namespace tavrel
