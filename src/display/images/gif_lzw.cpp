#include "display/images/gif_lzw.h"

#include "core/inflate/bit_reader.h"
#include "core/inflate/history_writer.h"

namespace tavrel {
namespace {

constexpr uint8_t SmallestMinimumCodeSize = 2;
constexpr uint8_t LargestMinimumCodeSize = 9;
constexpr int LargestCodeSize = 12;
constexpr uint32_t CodeLimit = 1 << LargestCodeSize;

// Every string that has a code has been put out before, so the table only says where.
struct Occurrence {
  uint32_t Start;
  uint32_t Length;
};

// Returns how many indexes there were.
Result<size_t> DecodeCodes(int minimumCodeSize, ByteSpan data, std::span<Occurrence> table, MutableByteSpan indexes) {
  const uint32_t clearCode = 1u << minimumCodeSize;
  const uint32_t endCode = clearCode + 1;
  uint32_t freeCode = endCode + 1;
  int codeSize = minimumCodeSize + 1;
  BitReader<BitOrder::LowFirst> bits{data};
  HistoryWriter out{indexes};

  while (out.Room() != 0) {
    bits.Refill();
    const uint32_t code = bits.Take(codeSize);
    if (bits.IsOverrun()) return Truncated;
    const uint32_t start = out.Size();
    if (code < clearCode) {
      if (code > UINT8_MAX) return Status::Unsupported;
      out.Put(code);
    } else if (code > endCode) {
      if (code >= freeCode) return Status::Unsupported;
      out.Repeat(start - table[code].Start, std::min<size_t>(table[code].Length, out.Room()));
    } else if (code == clearCode) {
      freeCode = endCode + 1;
      codeSize = minimumCodeSize + 1;
      continue;
    } else {
      break;
    }

    // The new code is this string and the index after it. That one is yet to come, but is there when Repeat needs it.
    if (freeCode < CodeLimit) {
      if (freeCode == 1u << codeSize) ++codeSize;
      table[freeCode++] = {start, static_cast<uint32_t>(out.Size() - start + 1)};
    }
  }
  return out.Size();
}

}  // namespace

Result<Buffer> GifDecodeImageData(uint8_t minimumCodeSize, ByteSpan data, size_t pixelCount) {
  if (minimumCodeSize < SmallestMinimumCodeSize || minimumCodeSize > LargestMinimumCodeSize) return Status::Unsupported;
  auto table = TRY(List<Occurrence>::Uninitialized(CodeLimit));
  // A frame's claimed size gets no more room than its data could fill.
  auto indexes = TRY(Buffer::Uninitialized(std::min(pixelCount, (data.size() + 1) * LargestLzwRatio)));
  indexes.Truncate(TRY(DecodeCodes(minimumCodeSize, data, table, indexes)));
  return indexes;
}

}  // namespace tavrel
