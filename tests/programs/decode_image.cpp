// decode_image IN OUT.ppm [ALPHA.pgm]: runs the driver's decoders on a file, for comparing them with others.
// Exits with 0 and the picture that is shown first, with 2 and the status name when the file is refused, else with 1.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/format.h"
#include "display/images/image_decoder.h"
#include "sim/pool_only.h"

namespace tavrel {
namespace {

enum ExitCode { Decoded, Failed, Refused };

// A binary Netpbm file of the pixel bytes at the given bit positions.
bool WriteNetpbm(const char* path, std::string_view magic, const Bitmap& picture, std::initializer_list<int> shifts) {
  std::string samples;
  for (const Pixel pixel : picture.Pixels) {
    for (const int shift : shifts) samples.push_back(static_cast<char>(pixel >> shift));
  }
  std::ofstream out{path, std::ios::binary};
  out << magic << '\n' << picture.Width << ' ' << picture.Height << "\n255\n" << samples << std::flush;
  if (!out) std::cerr << "cannot write " << path << '\n';
  return out.good();
}

ExitCode Run(std::span<char*> arguments) {
  if (arguments.size() != 2 && arguments.size() != 3) {
    std::cerr << "usage: decode_image IN OUT.ppm [ALPHA.pgm]\n";
    return Failed;
  }
  std::ifstream in{arguments[0], std::ios::binary};
  std::vector<uint8_t> file;
  for (char byte; in.get(byte);) file.push_back(byte);
  if (!in.eof()) {
    std::cerr << "cannot read " << arguments[0] << '\n';
    return Failed;
  }
  file.shrink_to_fit();  // So that the sanitizer sees a read past its end.

  sim::UsePoolOnly();
  const Result<DecodedImage> image = DecodeImage(file);
  if (!image) {
    std::cerr << StatusToString(image.Error()) << '\n';
    return Refused;
  }
  if (!WriteNetpbm(arguments[1], "P6", image->Picture, {16, 8, 0})) return Failed;
  if (arguments.size() == 3 && !WriteNetpbm(arguments[2], "P5", image->Picture, {24})) return Failed;
  return Decoded;
}

}  // namespace
}  // namespace tavrel

int main(int count, char** arguments) { return tavrel::Run({arguments + 1, arguments + count}); }
