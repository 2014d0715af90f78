#include "display/images/gif.h"

#include "display/images/gif_lzw.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

enum class BlockType : uint8_t { Extension = 0x21, Frame = 0x2C, Trailer = 0x3B };

struct [[gnu::packed]] ScreenDescriptor {
  char Signature[6];
  uint16_t Width;
  uint16_t Height;
  uint8_t Flags;
  uint8_t BackgroundIndex;
  uint8_t AspectRatio;
};
static_assert(sizeof(ScreenDescriptor) == 13);

struct [[gnu::packed]] FrameDescriptor {
  uint16_t Left;
  uint16_t Top;
  uint16_t Width;
  uint16_t Height;
  uint8_t Flags;
};
static_assert(sizeof(FrameDescriptor) == 9);

// In the flags of both descriptors.
constexpr uint8_t HasPalette = 0x80;
constexpr uint8_t PaletteSizeMask = 0x07;
// In those of a frame.
constexpr uint8_t IsInterlaced = 0x40;

struct [[gnu::packed]] GraphicControl {
  static constexpr uint8_t Label = 0xF9;
  static constexpr uint8_t HasTransparency = 0x01;

  uint8_t Flags;
  uint16_t Centiseconds;
  uint8_t TransparentIndex;
};
static_assert(sizeof(GraphicControl) == 4);

constexpr auto ShortestDelay = 100ms;

// Frames need not cover the canvas, but a canvas beyond any screen's size must at least have the data for it.
constexpr size_t LargestUnbackedCanvas = 4096 * 4096;

struct RowPass {
  int First;
  int Step;
};

constexpr RowPass SinglePass[] = {{0, 1}};
constexpr RowPass InterlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

Result<std::optional<Palette>> ReadPalette(ByteReader& in, uint8_t flags) {
  if ((flags & HasPalette) == 0) return std::nullopt;
  const size_t count = size_t{2} << (flags & PaletteSizeMask);
  return ReadRgbPalette(TRY(in.Bytes(count * 3)));
}

// Joins the data of sub-blocks up to the empty one that ends them.
Result<Buffer> ReadSubBlocks(ByteReader& in) {
  size_t total = 0;
  for (ByteReader ahead = in; const uint8_t size = TRY(ahead.U8()); total += size) TRY(ahead.Skip(size));
  Buffer data;
  TRY(data.Reserve(total));
  while (const uint8_t size = TRY(in.U8())) TRY(data.AppendAll(TRY(in.Bytes(size))));
  return data;
}

void PaintRow(ByteSpan indexes, const Palette& palette, std::optional<uint8_t> transparent, std::span<Pixel> pixels) {
  pixels = pixels.first(std::min(pixels.size(), indexes.size()));
  if (!transparent) return ExpandIndexes(indexes, 8, palette, pixels);
  for (size_t x = 0; x < pixels.size(); ++x) {
    if (indexes[x] != *transparent) pixels[x] = palette[indexes[x]];
  }
}

Result<DecodedImage> DecodeFirstPicture(ByteSpan file) {
  auto stream = TRY(GifStream::Open(file));
  Bitmap canvas = TRY(UninitializedBitmap(stream->Extent()));
  std::ranges::fill(canvas.Pixels, 0);
  // An animation is a file whose first two pictures both have a delay.
  for (int picture = 0; picture < 2; ++picture) {
    const Status status = stream->Advance(canvas).Error();
    if (status == Status::OutOfResources || (IsError(status) && !stream->HasPaintedFrame())) return status;
    if (IsError(status) || stream->Delay() == 0ms) return DecodedImage{std::move(canvas)};
  }
  return DecodedImage{std::move(canvas), std::move(stream)};
}

}  // namespace

bool IsGif(ByteSpan file) { return StartsWithText(file, "GIF87a") || StartsWithText(file, "GIF89a"); }

Result<Owned<GifStream>> GifStream::Open(ByteSpan file) {
  if (!IsGif(file)) return Status::Unsupported;
  ByteReader in{file};
  const auto screen = TRY(in.Read<ScreenDescriptor>());
  const size_t pixelCount = size_t{screen.Width} * screen.Height;
  if (pixelCount > std::max(LargestUnbackedCanvas, file.size() * LargestLzwRatio)) return Status::Unsupported;

  auto stream = TRY(Make<GifStream>());
  stream->extent_ = TRY(CheckedImageSize(screen.Width, screen.Height));
  stream->globalPalette_ = TRY(ReadPalette(in, screen.Flags));
  stream->firstBlock_ = stream->position_ = in.Position();
  stream->file_ = TRY(Buffer::CopyOf(file));
  return stream;
}

Result<Rect> GifStream::Advance(Bitmap& canvas) {
  ByteReader in{file_};
  TRY(in.Seek(position_));
  delay_ = 0ms;
  Rect painted;
  for (;;) {
    switch (TRY(in.Read<BlockType>())) {
      case BlockType::Extension: TRY(ReadExtension(in)); break;
      case BlockType::Frame:
        painted = painted.Union(TRY(PaintFrame(in, canvas)));
        if (delay_ == 0ms) break;
        position_ = in.Position();
        return painted;
      case BlockType::Trailer: position_ = in.Position() - sizeof(BlockType); return painted;
      default: return Status::Unsupported;
    }
  }
}

Status GifStream::ReadExtension(ByteReader& in) {
  const uint8_t label = TRY(in.U8());
  const Buffer data = TRY(ReadSubBlocks(in));
  if (label != GraphicControl::Label) return Status::Success;

  const auto control = TRY(ReadAt<GraphicControl>(data));
  const auto delay = uint32_t{control.Centiseconds} * 10ms;
  delay_ = delay == 0ms ? delay : std::max(delay, ShortestDelay);
  transparentIndex_.reset();
  if ((control.Flags & GraphicControl::HasTransparency) != 0) transparentIndex_ = control.TransparentIndex;
  return Status::Success;
}

Result<Rect> GifStream::PaintFrame(ByteReader& in, Bitmap& canvas) {
  const auto frame = TRY(in.Read<FrameDescriptor>());
  palette_ = TRY(ReadPalette(in, frame.Flags)).value_or(globalPalette_.value_or(palette_));
  const uint8_t minimumCodeSize = TRY(in.U8());
  const Buffer data = TRY(ReadSubBlocks(in));
  const Buffer indexes = TRY(GifDecodeImageData(minimumCodeSize, data, size_t{frame.Width} * frame.Height));

  const Rect visible = Rect{frame.Left, frame.Top, frame.Width, frame.Height}.Intersection(canvas.Bounds());
  const auto transparent = std::exchange(transparentIndex_, std::nullopt);
  std::span<const RowPass> passes = SinglePass;
  if ((frame.Flags & IsInterlaced) != 0) passes = InterlacedPasses;
  ByteSpan rest = indexes;
  for (const RowPass& pass : passes) {
    for (int y = pass.First; y < frame.Height && !rest.empty(); y += pass.Step) {
      const ByteSpan row = rest.first(std::min<size_t>(frame.Width, rest.size()));
      rest = rest.subspan(row.size());
      if (y >= visible.Height) continue;
      PaintRow(row, palette_, transparent, canvas.Row(visible.Y + y).subspan(visible.X, visible.Width));
    }
  }
  hasPaintedFrame_ = true;
  return visible;
}

Result<DecodedImage> DecodeGif(ByteSpan file) { return RefusingAsUnsupported(DecodeFirstPicture(file)); }

}  // namespace tavrel
