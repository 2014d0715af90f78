// The segments of a JPEG file up to its scan.
#pragma once

#include "core/inflate/huffman_code.h"
#include "display/pixels.h"

namespace tavrel::jpeg {

inline constexpr int BlockSide = 8;
inline constexpr int BlockSize = BlockSide * BlockSide;

// A marker is this byte, any number of times, and then one of the codes below.
inline constexpr uint8_t MarkerPrefix = 0xFF;

enum class Marker : uint8_t {
  Stuffing = 0x00,
  BaselineFrame = 0xC0,
  HuffmanTables = 0xC4,
  FirstRestart = 0xD0,
  LastRestart = 0xD7,
  StartOfImage = 0xD8,
  StartOfScan = 0xDA,
  QuantizationTables = 0xDB,
  RestartInterval = 0xDD,
  FirstApplication = 0xE0,
};

constexpr bool IsRestart(Marker marker) { return marker >= Marker::FirstRestart && marker <= Marker::LastRestart; }

Result<Marker> ReadMarker(ByteReader& in);

using Code = HuffmanCode<BitOrder::HighFirst, 10>;
// In zig-zag order.
using QuantizationTable = std::array<uint8_t, BlockSize>;

struct Component {
  const QuantizationTable* Quantization;
  const Code* DcCode;
  const Code* AcCode;
};

// Too large for the stack. The components point into it.
struct Headers {
  // Of each kind of table there is one for luminance and one for chrominance.
  template <typename Table>
  using TablePair = std::array<std::optional<Table>, 2>;

  Size Extent;
  // How many luminance samples, across and down, share one of chrominance: 1 or 2.
  int Subsampling = 0;
  // In coded units; 0 for no restarts.
  uint16_t RestartInterval = 0;
  std::array<Component, 3> Components{};
  // From the first coded byte to the end of the file.
  ByteSpan Scan;

  TablePair<QuantizationTable> QuantizationTables;
  TablePair<Code> DcCodes;
  TablePair<Code> AcCodes;
};

Result<Owned<Headers>> ParseHeaders(ByteSpan file);

}  // namespace tavrel::jpeg
