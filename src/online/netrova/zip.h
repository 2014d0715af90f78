#pragma once

#include "base/file.h"
#include "base/list.h"

namespace tavrel {

// Neither an archive nor the file in it may be larger: twice the flash part leaves room for any wrapping.
inline constexpr size_t LargestZipContent = 32 << 20;

// The first file of a ZIP archive. It must be deflated, and have its sizes and its CRC in its own header.
Result<Buffer> UnpackFirstZipEntry(ByteSpan archive);

// Where a ZIP archive lies, read a part at a time.
class ZipSource {
 public:
  virtual uint64_t Size() const = 0;
  // All of the bytes asked for, or a failure.
  virtual Status ReadAt(uint64_t offset, MutableByteSpan bytes) = 0;

 protected:
  ~ZipSource() = default;
};

// Whether an archive is all there, as one cut off in a download is not: its end record closes it, and its directory
// and each entry that this names lie whole before that. Status::CompromisedData when not.
Status CheckZipIsWhole(ZipSource& archive);
Status CheckZipIsWhole(ByteSpan archive);
Status CheckZipIsWhole(File& archive);

}  // namespace tavrel
