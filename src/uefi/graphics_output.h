#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

enum class PixelFormat : uint32_t { RedGreenBlue, BlueGreenRed, BitMask, BltOnly };
enum class BltOperation : uint32_t { VideoFill, VideoToBuffer, BufferToVideo, VideoToVideo };

struct GraphicsModeInfo {
  uint32_t Version;
  uint32_t HorizontalResolution;
  uint32_t VerticalResolution;
  PixelFormat Format;
  std::array<uint32_t, 4> PixelMasks;
  uint32_t PixelsPerScanLine;
};
static_assert(sizeof(GraphicsModeInfo) == 36);

struct GraphicsMode {
  uint32_t MaxMode;
  uint32_t Mode;
  GraphicsModeInfo* Info;
  size_t SizeOfInfo;
  uint64_t FrameBufferBase;
  size_t FrameBufferSize;
};

struct GraphicsOutput {
  static constexpr Guid Id = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;

  // `info` receives a pool block.
  Status (*QueryMode)(GraphicsOutput* self, uint32_t mode, size_t* infoSize, GraphicsModeInfo** info);
  Status (*SetMode)(GraphicsOutput* self, uint32_t mode);
  // `stride` is the length of a buffer row in bytes; 0 stands for `width` pixels.
  Status (*Blt)(GraphicsOutput* self, Pixel* buffer, BltOperation operation, size_t sourceX, size_t sourceY,
                size_t destinationX, size_t destinationY, size_t width, size_t height, size_t stride);
  GraphicsMode* Mode;
};

}  // namespace tavrel::uefi
