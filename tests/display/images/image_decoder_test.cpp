// What holds for every format. The pixels are checked against Pillow, in test_generated_files.py.
#include "display/images/image_decoder.h"

#include <filesystem>

#include "tests/support/services_test.h"

namespace tavrel {
namespace {

// The samples are the seeds of the fuzz tests, so changing one there changes what is tested here.
Bytes Seed(const char* name) {
  return sim::ReadHostFile(std::filesystem::path{SOURCE_DIR} / "tests/fuzz/corpus" / name);
}

// BMP stands as Other because GetImageFormat does not name it.
constexpr struct {
  const char* Seed;
  ImageFormat Format;
  // How many of the last bytes can be lost without harm.
  size_t Spare;
} Files[] = {
    {"bmp/24_bits.bmp", ImageFormat::Other, 1},      {"gif/interlaced.gif", ImageFormat::Gif, 1},
    {"jpeg/restarts.jpg", ImageFormat::Jpeg, 2},     {"pcx/4_bits.pcx", ImageFormat::Pcx, 0},
    {"png/rgb_interlaced.png", ImageFormat::Png, 0},
};

using ImageDecoderTest = ServicesTest;

TEST_F(ImageDecoderTest, OnlyDecodeImageTakesBmp) {
  for (const auto& [seed, format, spare] : Files) {
    const Bytes file = Seed(seed);
    EXPECT_EQ(GetImageFormat(file), format) << seed;
    EXPECT_EQ(DecodeImage(file).Error(), Status::Success) << seed;
    EXPECT_EQ(DecodeImageToBlt(file).Error(), format == ImageFormat::Other ? Status::Unsupported : Status::Success);
  }
}

TEST_F(ImageDecoderTest, EveryTruncationIsRefused) {
  for (const auto& [seed, format, spare] : Files) {
    const Bytes file = Seed(seed);
    // With a Spare of 2, a file of 100 bytes is cut to each size from 0 to 97, as 98 and 99 may
    // still decode. With a Spare of 0 the loss of one byte has to be noticed.
    for (size_t size = 0; size < file.size() - spare; ++size) {
      const Bytes cut = ToBytes(std::span{file}.first(size));
      // The format is asked of the cut bytes and not taken from the table: a PNG cut inside its
      // signature is no longer known as one and falls under Unsupported.
      const Status refusal = GetImageFormat(cut) == ImageFormat::Png ? Status::ProtocolError : Status::Unsupported;
      ASSERT_EQ(DecodeImage(cut).Error(), refusal) << seed << " cut to " << size;
    }
  }
}

TEST_F(ImageDecoderTest, LackOfMemoryIsAnErrorAndLeaksNothing) {
  for (const auto& entry : Files) {
    const Bytes file = Seed(entry.Seed);
    ForEachFailingAllocation([&] {
      const Status status = DecodeImage(file).Error();
      // An error is expected in exactly those runs in which the failing allocation was reached. A
      // success after a strike would mean that the failure was swallowed.
      EXPECT_EQ(IsError(status), sim::gAllocations.HasStruck()) << entry.Seed;
      // Unsupported would blame the file for a lack of memory.
      EXPECT_NE(status, Status::Unsupported) << entry.Seed;
    });
  }
}

}  // namespace
}  // namespace tavrel
