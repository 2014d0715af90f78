// Our decoders against the usual libraries, from a file in memory to a new buffer of screen pixels.
#include <gif_lib.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <random>

// This one needs <cstdio> before it.
#include <jpeglib.h>

#include "bench/ratio.h"
#include "core/inflate/inflate.h"
#include "display/images/image_decoder.h"
#include "tests/support/zlib_reference.h"

namespace tavrel {
namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
// Starting from size_t keeps the multiplication out of int. The product is 2,073,600 pixels.
constexpr size_t PixelCount = size_t{Width} * Height;

// Red, green and blue bytes.
using Picture = Bytes;

// Calls sample row by row with the channel innermost, which gives the packed R, G, B order that
// the encoders read, 1920 * 1080 * 3 = 6,220,800 bytes. The clamp is needed because shading plus
// grain can leave 0 to 255, and a value such as 260 would wrap to 4 as a byte.
Picture Paint(auto sample) {
  Picture picture;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      for (int channel = 0; channel < 3; ++channel) picture.push_back(std::clamp<int>(sample(x, y, channel), 0, 255));
    }
  }
  return picture;
}

// Broad shading, finer texture and grain.
Picture Photo() {
  // The fixed seed gives the same grain in each run, so that ratios from separate runs are about
  // the same picture.
  std::mt19937 random{1};
  std::normal_distribution grain{0.0, 3.0};
  return Paint([&](int x, int y, int channel) {
    const double shading = std::sin(x / 210.0 + channel) * std::cos(y / 130.0 - 2 * channel);
    const double texture = std::sin(x / 3.1 + 9 * std::sin(y / 23.0)) * std::sin(y / 4.3 + 7 * std::sin(x / 37.0));
    return 128 + 80 * shading + 25 * texture + grain(random);
  });
}

// Panels and a disc on a dark ground.
Picture Flat() {
  return Paint([](int x, int y, int channel) {
    if (std::hypot(x - Width / 2, y - Height / 2) < 250) return 90 * channel;
    // For example, x = 400, y = 100 lies inside a panel (80 > 40 and 100 > 30) of an odd column
    // (400 / 320 = 1), so its channels are 70, 82 and 94. The gaps between panels are 16 in each
    // channel.
    return x % 320 > 40 && y % 180 > 30 ? 40 + 12 * channel + 30 * (x / 320 % 2) : 16;
  });
}

Bytes EncodePng(const Picture& picture) {
  png_image image{.version = PNG_IMAGE_VERSION, .width = Width, .height = Height, .format = PNG_FORMAT_RGB};
  // An upper bound for the file. The write call replaces size with the number of bytes used, and
  // the buffer is then cut to that.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  Bytes file(size);
  png_image_write_to_memory(&image, file.data(), &size, false, picture.data(), 0, nullptr);
  file.resize(size);
  return file;
}

Bytes EncodeJpeg(const Picture& picture) {
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&jpeg);
  // The JPEG has to fit into as many bytes as the raw picture. If it ran out, libjpeg would go on
  // in a buffer of its own, and start would no longer point into this one.
  Bytes file(picture.size());
  unsigned char* start = file.data();
  unsigned long size = file.size();
  jpeg_mem_dest(&jpeg, &start, &size);
  jpeg.image_width = Width;
  jpeg.image_height = Height;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 90, true);
  jpeg_start_compress(&jpeg, true);
  for (int y = 0; y < Height; ++y) {
    // libjpeg declares its input rows without const, although compression only reads them.
    auto* row = const_cast<uint8_t*>(&picture[y * Width * 3]);
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  // jpeg_finish_compress flushes the last bytes and stores the final size, so the cut must come
  // after it.
  file.resize(size);
  return file;
}

// With a palette of 3 bits of red and green and 2 of blue.
Bytes EncodeGif(const Picture& picture) {
  std::array<GifColorType, 256> colors;
  // An index holds its colour as the bits rrrgggbb. For 0xB6 that gives red 0xA0, green 0xA0 and
  // blue 0x80; the cast to uint8_t drops what the shifts push above the byte.
  for (int i = 0; i < 256; ++i) colors[i] = {uint8_t(i & 0xE0), uint8_t(i << 3 & 0xE0), uint8_t(i << 6)};
  const ColorMapObject palette{.ColorCount = 256, .BitsPerPixel = 8, .Colors = colors.data()};
  const auto append = [](GifFileType* gif, const GifByteType* bytes, int size) {
    // The returned count tells giflib that everything was written; a smaller one would count as a
    // write error.
    std::copy_n(bytes, size, std::back_inserter(*static_cast<Bytes*>(gif->UserData)));
    return size;
  };
  Bytes file;
  GifFileType* gif = EGifOpen(&file, append, nullptr);
  EGifPutScreenDesc(gif, Width, Height, 8, 0, &palette);
  EGifPutImageDesc(gif, 0, 0, Width, Height, false, nullptr);
  for (size_t i = 0; i < picture.size(); i += 3) {
    // The inverse of the palette above, rounding each channel down. For example, 200, 100, 50
    // becomes 192 | 12 | 0 = 204, whose palette entry is 192, 96, 0.
    EGifPutPixel(gif, (picture[i] & 0xE0) | (picture[i + 1] & 0xE0) >> 3 | picture[i + 2] >> 6);
  }
  // Closing writes the end of the GIF through append, so the file is complete only after this
  // call.
  EGifCloseFile(gif, nullptr);
  return file;
}

// Left uninitialized because each decoder fills the whole screen; clearing it first would add to
// the measured time.
List<Pixel> NewScreen() { return Must(List<Pixel>::Uninitialized(PixelCount)); }

List<Pixel> DecodeWithLibpng(ByteSpan file) {
  png_image image{.version = PNG_IMAGE_VERSION};
  png_image_begin_read_from_memory(&image, file.data(), file.size());
  // Reading the header sets the format to the file's own, so the wanted one is chosen after that
  // and before the pixels are read.
  image.format = PNG_FORMAT_BGRA;
  List<Pixel> pixels = NewScreen();
  // A failed decode must not pass for a fast one.
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) std::abort();
  return pixels;
}

List<Pixel> DecodeWithLibjpeg(ByteSpan file) {
  jpeg_error_mgr errors;
  // The standard error handler ends the process on a fatal error, which is why the calls below go
  // unchecked.
  jpeg_decompress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, file.data(), file.size());
  jpeg_read_header(&jpeg, true);
  // jpeg_read_header sets the defaults for decompression, so these choices have to follow it and
  // precede jpeg_start_decompress.
  jpeg.out_color_space = JCS_EXT_BGRX;
  jpeg.do_fancy_upsampling = false;  // It then repeats chrominance, as we do.
  jpeg_start_decompress(&jpeg);
  List<Pixel> pixels = NewScreen();
  std::array<JSAMPROW, Height> rows;
  for (int y = 0; y < Height; ++y) rows[y] = reinterpret_cast<JSAMPROW>(&pixels[y * Width]);
  // One call may deliver fewer rows than asked for, so y advances by what came and the next call
  // asks for the rest.
  for (int y = 0; y < Height;) y += jpeg_read_scanlines(&jpeg, &rows[y], Height - y);
  jpeg_destroy_decompress(&jpeg);
  return pixels;
}

List<Pixel> DecodeWithGiflib(ByteSpan file) {
  const auto take = [](GifFileType* gif, GifByteType* bytes, int size) {
    auto& in = *static_cast<ByteReader*>(gif->UserData);
    return static_cast<int>(CopyBytes({bytes, bytes + size}, Must(in.Bytes(size))));
  };
  ByteReader in{file};
  GifFileType* gif = DGifOpen(&in, take, nullptr);
  if (DGifSlurp(gif) != GIF_OK) std::abort();
  // Relies on what EncodeGif writes: one global palette of 256 colours and a single image that
  // fills the screen.
  const Palette palette = ReadRgbPalette(BytesOfAll(std::span{gif->SColorMap->Colors, 256}));
  List<Pixel> pixels = NewScreen();
  // giflib stores each index in a byte of its own, hence 8 bits.
  ExpandIndexes({gif->SavedImages[0].RasterBits, PixelCount}, 8, palette, pixels);
  DGifCloseFile(gif, nullptr);
  return pixels;
}

Bitmap DecodeWithOurs(ByteSpan file) { return Must(DecodeImageToBlt(file)); }

// One line for both pictures together, then one for each.
void Compare(const std::string& name, auto encode, auto ours, auto theirs) {
  // Painted once for each instantiation of this template. Painting and encoding both happen before
  // print, outside the timed calls.
  static const std::array pictures{Photo(), Flat()};
  const std::array files{encode(pictures[0]), encode(pictures[1])};
  const auto print = [&](const std::string& line, std::span<const Bytes> chosen) {
    // Takes the decoder by reference and hands its result to DoNotOptimize, or the compiler might
    // drop work whose outcome nobody reads.
    const auto onAll = [&](auto& decode) {
      for (const Bytes& file : chosen) benchmark::DoNotOptimize(decode(file));
    };
    PrintRatio(line.c_str(), [&] { onAll(ours); }, [&] { onAll(theirs); });
  };
  // Here one timed call decodes both files, so the figure is a ratio of summed times and not the
  // mean of the two below.
  print(name, files);
  print(name + "_photo", std::span{files}.first(1));
  print(name + "_flat", std::span{files}.last(1));
}

void CompareInflate() {
  Bytes out(PixelCount * 3);
  const auto ours = [&](ByteSpan stream) {
    // Both sides write into the same buffer, which is exactly as long as a picture. Producing
    // fewer bytes ends the program instead of giving a flattering figure.
    if (InflateBuffer(out, stream).Produced != out.size()) std::abort();
    return out.data();
  };
  const auto theirs = [&](ByteSpan stream) { return ZlibInflate(out, stream).value(); };
  Compare("inflate_vs_zlib", [](const Picture& picture) { return ZlibDeflate(picture); }, ours, theirs);
}

}  // namespace
}  // namespace tavrel

int main() {
  using namespace tavrel;
  // Makes libjpeg-turbo use its plain code instead of SIMD. The library looks at the variable when
  // it first sets up its SIMD support, so this must come before the first JPEG call.
  setenv("JSIMD_FORCENONE", "1", true);
  sim::UsePoolOnly();
  CompareInflate();
  Compare("png_vs_libpng", EncodePng, DecodeWithOurs, DecodeWithLibpng);
  Compare("gif_vs_giflib", EncodeGif, DecodeWithOurs, DecodeWithGiflib);
  Compare("jpeg_vs_libjpeg", EncodeJpeg, DecodeWithOurs, DecodeWithLibjpeg);
}
