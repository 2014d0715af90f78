// The pictures of the graphical screens, which are files of the firmware volumes.
#pragma once

#include "base/string.h"
#include "display/pixels.h"

namespace tavrel {

struct Image : Bitmap {
  bool HasAlpha = false;  // Whether the pixels' alpha means something.
};

// Reads and decodes the file each time; for callers that want pixels of their own.
Result<Image> LoadImageFromFv(const Guid& file);

// An image that never changes or moves while the screen runs, so that layers can show it without a copy.
struct CachedImage : Image {
  constexpr CachedImage() = default;
  // Made so, and not as an aggregate, because clang's static analyzer crashes on the aggregate of a derived class.
  CachedImage(Image image, const Guid& file) : Image{std::move(image)}, File{file} {}

  Guid File{};
};

class ImageCache {
 public:
  const CachedImage& Get(const Guid& file);

 private:
  List<Owned<CachedImage>> images_;
};

// From the running screen's cache: only the first call for a file decodes it. One that cannot be had is empty.
const CachedImage& GetCachedImage(const Guid& file);

// The GUID in registry form that the text begins with. Status::InvalidParameter when the text is too short.
Result<Guid> ParseGuidText(StringView text);

}  // namespace tavrel
