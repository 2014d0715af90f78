// Raw DEFLATE streams by zlib, the yardstick for our inflate. A program that includes this links ZLIB::ZLIB.
#pragma once

#define ZLIB_CONST
#include <zlib.h>

#include <optional>

#include "tests/support/support.h"

namespace tavrel {

inline Bytes ZlibDeflate(ByteSpan data, int level = Z_DEFAULT_COMPRESSION, int strategy = Z_DEFAULT_STRATEGY) {
  constexpr int DefaultMemoryLevel = 8;
  z_stream stream{.next_in = data.data(), .avail_in = static_cast<uInt>(data.size())};
  deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, DefaultMemoryLevel, strategy);
  Bytes packed(deflateBound(&stream, data.size()) + 1);
  stream.next_out = packed.data();
  stream.avail_out = packed.size();
  deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  return ToBytes(std::span{packed}.first(stream.total_out));
}

// The number of bytes produced, when the stream is sound and fits.
inline std::optional<size_t> ZlibInflate(MutableByteSpan destination, ByteSpan source) {
  z_stream stream{.next_in = source.data(),
                  .avail_in = static_cast<uInt>(source.size()),
                  .next_out = destination.data(),
                  .avail_out = static_cast<uInt>(destination.size())};
  inflateInit2(&stream, -MAX_WBITS);
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return result == Z_STREAM_END ? std::optional{stream.total_out} : std::nullopt;
}

}  // namespace tavrel
