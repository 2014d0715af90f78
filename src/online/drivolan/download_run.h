#pragma once

#include "base/file.h"
#include "online/http/connection.h"
#include "ui/popups/busy_box.h"

namespace tavrel {

// The exchanges of one driver download, each on a connection of its own, and the box that shows them.
class DownloadRun {
 public:
  // In this order, before the rest.
  Status Open();
  Status ResolveDownloadServer();

  // Whole responses, header first.
  Result<Buffer> QueryDriverList(AsciiView model);
  Result<Buffer> Fetch(AsciiView path);

  // Counts a file towards the megabytes that the box says are to come. Fails only when the user stops it, and with
  // Status::BufferTooSmall when the server tells a length larger than can be kept.
  Status Expect(AsciiView path) {
    expectedBytes_ += TRY(AskLength(path)).value_or(0);
    return Status::Success;
  }
  // Status::VolumeFull when the files expected so far would not fit on that volume.
  Status CheckRoom(const File& volume) const;
  // Into a file of the set, which is replaced with the others once all have arrived whole. Status::VolumeFull, before
  // any of it is written, when the server tells a length, or the size of a chunk, that the volume has no room for.
  Status FetchToFile(AsciiView path, FileReplacements& files, StringView name);

  // The run goes on also without its box.
  void ShowProgress(StringView text);
  void SetProgress(uint32_t percent);
  void CloseProgress() { box_.reset(); }

 private:
  class FileWriter;

  Result<Buffer> GetToBuffer(const Server& server, const AsciiString& request);
  static Result<uint64_t> FreeSpace(const File& file);
  // Nothing when the server will not say; Status::Aborted when the user has stopped the request, and
  // Status::BufferTooSmall for a length larger than can be kept.
  Result<std::optional<uint32_t>> AskLength(AsciiView path);
  // Without a name, the bytes are counted but not shown.
  void Count(StringView name, size_t bytes);

  HttpConnection connection_;
  Server server_;
  Owned<BusyBox> box_;
  uint64_t expectedBytes_ = 0;
  uint64_t receivedBytes_ = 0;
};

}  // namespace tavrel
