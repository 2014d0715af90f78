/*
 * Converts between Picture and PNG files with libpng's simplified API. Saving throws on failure,
 * while loading gives nothing, whether the file is missing or damaged.
 */
#include "sim/picture.h"

#include <png.h>

#include <stdexcept>

namespace tavrel::sim {

void SavePng(const Picture& picture, const std::filesystem::path& path) {
  std::vector<uint8_t> channels;
  // Keeps blue, green and red, in the order PNG_FORMAT_BGR expects, and leaves out the fourth
  // byte, which is alpha.
  for (const Pixel pixel : picture.Pixels) std::ranges::copy(BytesOf(pixel).first(3), std::back_inserter(channels));
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<uint32_t>(picture.Extent.Width),
                  .height = static_cast<uint32_t>(picture.Extent.Height),
                  .format = PNG_FORMAT_BGR};
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  if (png_image_write_to_file(&image, path.c_str(), 0, channels.data(), 0, nullptr) == 0) {
    throw std::runtime_error{path.string() + ": " + image.message};
  }
}

std::optional<Picture> LoadPng(const std::filesystem::path& path) {
  png_image image{.version = PNG_IMAGE_VERSION};
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // Has to stand between the two calls: the first fills in the file's own format, and the second
  // converts to the one set here, four bytes a pixel.
  image.format = PNG_FORMAT_BGRA;
  Picture picture{{static_cast<int>(image.width), static_cast<int>(image.height)},
                  std::vector<Pixel>(size_t{image.width} * image.height)};
  if (png_image_finish_read(&image, nullptr, picture.Pixels.data(), 0, nullptr) == 0) return std::nullopt;
  return picture;
}

}  // namespace tavrel::sim
