#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "display/pixels.h"

namespace tavrel::sim {

// Pixels outside the pool, row after row. Their alpha means nothing.
struct Picture {
  Size Extent;
  std::vector<Pixel> Pixels;

  // As 0xRRGGBB.
  Pixel At(int x, int y) const { return Pixels.at(static_cast<size_t>(y) * Extent.Width + x) & 0xFF'FF'FF; }
};

// Makes the folder if need be. Throws when it cannot write.
void SavePng(const Picture& picture, const std::filesystem::path& path);
std::optional<Picture> LoadPng(const std::filesystem::path& path);

}  // namespace tavrel::sim
