/*
 * Reads pictures from the firmware volumes, decodes them and keeps one entry for each file until
 * the screen ends. Layers point straight at these entries, so each is allocated on its own and
 * stays put when the list grows. Callers always get a reference; without a screen or enough memory
 * it is to the empty NoImage.
 */
#include "display/layers/volume_images.h"

#include "base/firmware_volume.h"
#include "display/images/image_decoder.h"
#include "display/layers/screen.h"

namespace tavrel {
namespace {

constinit const CachedImage NoImage;

}  // namespace

Result<Image> LoadImageFromFv(const Guid& file) {
  const Buffer bytes = TRY(ReadFvRawSection(file));
  const ImageFormat format = GetImageFormat(bytes);
  // Whatever is not recognised goes to the BMP decoder, so a damaged file fails there.
  Bitmap pixels = TRY(format == ImageFormat::Other ? DecodeBmpToBlt(bytes) : DecodeImageToBlt(bytes));
  return Image{std::move(pixels), format == ImageFormat::Png};
}

const CachedImage& ImageCache::Get(const Guid& file) {
  if (const auto* known = FindIf(images_, [&](const auto& image) { return image->File == file; })) return **known;

  // A missing or damaged file is remembered too, but a lack of memory may pass.
  auto loaded = LoadImageFromFv(file);
  if (loaded.Error() == Status::OutOfResources) return NoImage;
  auto image = Make<CachedImage>(std::move(loaded).ValueOr({}), file);
  if (!image || IsError(images_.Append(std::move(*image)))) return NoImage;
  return *images_.back();
}

const CachedImage& GetCachedImage(const Guid& file) { return gScreen ? gScreen->Images.Get(file) : NoImage; }

Result<Guid> ParseGuidText(StringView text) {
  constexpr size_t GuidTextLength = 36;
  if (text.size() < GuidTextLength) return Status::InvalidParameter;
  // The field's size sets the number of digits: four bytes take 8, plus one separator if the group
  // ends. The whole GUID uses 9 + 5 + 5 + 5 + 12 = 36 characters, just what was checked above, and
  // text after that is ignored.
  const auto take = [&text]<typename Field>(Field& field, bool endsGroup) {
    constexpr size_t Digits = 2 * sizeof(Field);
    field = static_cast<Field>(WStrToNumber(text.substr(0, Digits), 16));
    text.remove_prefix(Digits + (endsGroup ? 1 : 0));
  };
  Guid guid;
  take(guid.Data1, true);
  take(guid.Data2, true);
  take(guid.Data3, true);
  for (size_t i = 0; i < guid.Data4.size(); ++i) take(guid.Data4[i], i == 1);
  return guid;
}

}  // namespace tavrel
